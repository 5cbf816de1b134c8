// SPDX-License-Identifier: GPL-3.0-or-later
// zarvento-layoutgen: turns a form's stored layout into the C++ that builds the form, at build
// time, so that the layout is the one description of the window.
//
//   zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE
//   zarvento-layoutgen --arrangements LAYOUT ARRANGEMENTS OUT_CSS
//
// checks the form's other arrangements (the same controls placed anew, see
// window/Zarvento.arrangements) against its layout and writes the page's style sheet for them.
//
// LAYOUT is named in messages and in the generated code's line markers as given, so it is best
// given relative to the source tree's root.
// OUT_HEADER declares <FormClass>Controls: one typed field per object of the layout, in its
// order. OUT_SOURCE defines <FormClass>::LoadStoredLayout(), which creates every control and
// sets every property and event the layout names, each by an ordinary call of the control's own
// interface:
//     Left = 8               ->  Label1->SetLeft(8);
//     Constraints.MinWidth   ->  Anteprima->SetConstraintsMinWidth(489);   (dots dropped)
//     OnChange = Change      ->  IntensitaA->OnChange = [this](TControl* s) { Change(s); };
// Each statement carries a #line marker, so a property, event, value or handler the code lacks
// is a compile error at the layout's own line. Values keep their kind: a number, a text or
// True/False converts to nothing but an int, a std::string or a bool; any other name is a name
// of the code (a colour such as clBtnFace). Events are connected after every property is set,
// so setting the stored texts runs no handler. A fault in the layout itself (syntax, unknown
// class, a name used twice, an event that names no handler) fails here.
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/layoutgen/LayoutReader.h"

namespace {

// The control classes a layout may use, each declared in platform/controls/<class>.h. The one
// list of them: the generated code creates each control by its class.
const std::set<std::string> kControlClasses = {"TEdit", "TGroupBox", "TImage", "TLabel"};

bool isEvent(const std::string& propertyName) {
  return propertyName.rfind("On", 0) == 0;
}

class LayoutFault : public std::runtime_error {
 public:
  LayoutFault(int line, const std::string& what)
      : std::runtime_error(std::to_string(line) + ": " + what) {}
};

// A C++ string literal holding exactly `text`'s bytes.
std::string stringLiteral(const std::string& text) {
  std::string out = "std::string(\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // Three octal digits always end the escape, whatever follows.
      const char digits[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                             static_cast<char>('0' + ((byte >> 3) & 7)),
                             static_cast<char>('0' + (byte & 7)), '\0'};
      out += digits;
    }
  }
  return out + "\", " + std::to_string(text.size()) + ")";
}

std::string valueExpression(const LayoutValue& value) {
  switch (value.kind) {
    case LayoutValue::Kind::Integer:
      return "Exactly<int>{" + std::to_string(value.integer) + "}";
    case LayoutValue::Kind::Text:
      return "Exactly<std::string>{" + stringLiteral(value.text) + "}";
    case LayoutValue::Kind::Identifier:
      if (value.text == "True") return "Exactly<bool>{true}";
      if (value.text == "False") return "Exactly<bool>{false}";
      return value.text;
  }
  return {};
}

std::string setterName(const std::string& propertyName) {
  std::string name = "Set";
  for (const char c : propertyName)
    if (c != '.') name += c;
  return name;
}

class Generator {
 public:
  Generator(std::string layoutName, const LayoutObject& root)
      : m_layoutName(std::move(layoutName)), m_root(root) {}

  std::string header() const {
    std::set<std::string> classes;
    forEachControl(m_root, [&](const LayoutObject& child, const LayoutObject&) {
      classes.insert(child.className);
    });
    std::string out = "// Generated from " + m_layoutName +
                      " by zarvento-layoutgen at build time. Do not edit.\n#pragma once\n\n";
    for (const std::string& className : classes)
      out += "#include \"platform/controls/" + className + ".h\"\n";
    out += "\n// The controls of " + m_root.className +
           ", one for each object of its layout\n// (" + m_layoutName +
           "), in the layout's order. The form creates and owns them;\n// LoadStoredLayout() sets "
           "these fields.\nstruct " +
           m_root.className + "Controls {\n";
    forEachControl(m_root, [&](const LayoutObject& child, const LayoutObject&) {
      out += "  " + child.className + "* " + child.name + " = nullptr;\n";
    });
    return out + "};\n";
  }

  std::string source(const std::string& formHeader) {
    std::string out = "// Generated from " + m_layoutName +
                      " by zarvento-layoutgen at build time. Do not edit.\n#include \"" +
                      formHeader +
                      "\"\n\n#include <concepts>\n#include <string>\n\nnamespace {\n\n"
                      "// A value of the layout that converts to its own type only, so that a "
                      "value of\n// the wrong kind is a compile error, not a quiet conversion.\n"
                      "template <class T>\nstruct Exactly {\n  T value;\n"
                      "  template <class U>\n    requires std::same_as<U, T>\n"
                      "  operator U() const {  // NOLINT(google-explicit-constructor)\n"
                      "    return value;\n  }\n};\n\n}  // namespace\n\nvoid " +
                      m_root.className + "::LoadStoredLayout() {\n";
    statement(m_root.line, "SetName(" + stringLiteral(m_root.name) + ");", out);
    properties(m_root, "", out);
    forEachControl(m_root, [&](const LayoutObject& child, const LayoutObject& parent) {
      const std::string parentRef = &parent == &m_root ? "*this" : "*" + parent.name;
      statement(child.line,
                child.name + " = AddControl<" + child.className + ">(" + parentRef + ", " +
                    stringLiteral(child.name) + ");",
                out);
      properties(child, child.name + "->", out);
    });
    // Last, so that no handler runs while the stored texts are set.
    events(m_root, "", out);
    forEachControl(m_root, [&](const LayoutObject& child, const LayoutObject&) {
      events(child, child.name + "->", out);
    });
    return out + "  ApplyTabOrder();\n}\n";
  }

  // Checks what the compiler cannot: known classes, one control per name, handlers named.
  void check() const {
    std::set<std::string> names = {m_root.name};
    checkEvents(m_root);
    forEachControl(m_root, [&](const LayoutObject& child, const LayoutObject&) {
      if (kControlClasses.count(child.className) == 0)
        throw LayoutFault(child.line,
                          "control " + child.name + " is of unknown class " + child.className);
      if (!names.insert(child.name).second)
        throw LayoutFault(child.line, "a second control named " + child.name);
      checkEvents(child);
    });
  }

 private:
  template <class Visit>
  static void forEachControl(const LayoutObject& parent, const Visit& visit) {
    for (const LayoutObject& child : parent.children) {
      visit(child, parent);
      forEachControl(child, visit);
    }
  }

  static void checkEvents(const LayoutObject& object) {
    for (const LayoutProperty& property : object.properties)
      if (isEvent(property.name) && property.value.kind != LayoutValue::Kind::Identifier)
        throw LayoutFault(property.line,
                          object.name + "." + property.name + " must name a handler");
  }

  void statement(int line, const std::string& code, std::string& out) const {
    out += "#line " + std::to_string(line) + " \"" + m_layoutName + "\"\n  " + code + "\n";
  }

  void properties(const LayoutObject& object, const std::string& target, std::string& out) const {
    for (const LayoutProperty& property : object.properties)
      if (!isEvent(property.name))
        statement(property.line,
                  target + setterName(property.name) + "(" + valueExpression(property.value) + ");",
                  out);
  }

  void events(const LayoutObject& object, const std::string& target, std::string& out) const {
    for (const LayoutProperty& property : object.properties)
      if (isEvent(property.name))
        statement(property.line,
                  target + property.name + " = [this](TControl* sender) { " + property.value.text +
                      "(sender); };",
                  out);
  }

  std::string m_layoutName;
  const LayoutObject& m_root;
};

// A form's other arrangements: for each, the controls of its layout placed anew, read from a
// file in the layout's own syntax:
//     object Form1: TArrangements        (the layout's form)
//       object Large: TArrangement
//         Scale = 'room'                 (the whole form enlarged to fill the room)
//       end
//       object Stacked: TArrangement
//         Scale = 'width'                (drawn ClientWidth wide, enlarged to the room's width)
//         MinRoomWidth = 320  ClientWidth = 320  ClientHeight = 684  Font.Height = 16
//         object GroupA: TPlace          (every control, under the parent it has in the layout)
//           Left = 0  Top = 0  Width = 156  Height = 172  Font.Height = 20
//           ...
// A place names no keyboard order or text: those stay the layout's. Written out as CSS rules
// on the page's controls (each element has its control's name as id), each arrangement's
// under html[data-layout="<its name in lower case>"].
class Arrangements {
 public:
  Arrangements(const LayoutObject& layout, const LayoutObject& arrangements)
      : m_layout(layout), m_arrangements(arrangements) {
    collect(m_layout);
  }

  void check() const {
    if (m_arrangements.className != "TArrangements")
      throw LayoutFault(m_arrangements.line, "the arrangements must be an object of TArrangements");
    if (m_arrangements.name != m_layout.name)
      throw LayoutFault(m_arrangements.line, "the arrangements are of " + m_arrangements.name +
                                                 ", the layout's form is " + m_layout.name);
    if (!m_arrangements.properties.empty())
      throw LayoutFault(m_arrangements.properties.front().line,
                        "the arrangements have no properties");
    std::set<std::string> names;
    for (const LayoutObject& arrangement : m_arrangements.children) {
      if (arrangement.className != "TArrangement")
        throw LayoutFault(arrangement.line, arrangement.name + " is not a TArrangement");
      if (!names.insert(arrangement.name).second)
        throw LayoutFault(arrangement.line, "a second arrangement named " + arrangement.name);
      checkArrangement(arrangement);
    }
  }

  std::string css(const std::string& layoutName, const std::string& arrangementsName) const {
    std::string out = "/* Generated from " + arrangementsName + " and " + layoutName +
                      " by zarvento-layoutgen at build time. Do not edit. */\n";
    out += ":root {\n  --zv-window-width: " + std::to_string(integer(m_layout, "ClientWidth")) +
           ";\n  --zv-window-height: " + std::to_string(integer(m_layout, "ClientHeight")) + ";\n";
    for (const LayoutObject& arrangement : m_arrangements.children) {
      const std::string prefix = "  --zv-" + lowerCase(arrangement.name) + "-";
      out += prefix + "scale: " + text(arrangement, "Scale") + ";\n";
      for (const char* name : {"MinRoomWidth", "ClientWidth", "ClientHeight"})
        if (const LayoutProperty* property = find(arrangement, name))
          out += prefix + kebab(name) + ": " + std::to_string(property->value.integer) + ";\n";
    }
    out += "}\n";
    for (const LayoutObject& arrangement : m_arrangements.children) {
      if (arrangement.children.empty()) continue;
      const std::string scope = "html[data-layout=\"" + lowerCase(arrangement.name) + "\"] ";
      out += scope + "#zv-form {\n  width: " + px(integer(arrangement, "ClientWidth")) +
             " !important;\n  height: " + px(integer(arrangement, "ClientHeight")) +
             " !important;\n" + font(arrangement) + "}\n";
      forEachPlace(arrangement, [&](const LayoutObject& place) {
        out += scope + "#" + place.name + " {\n";
        for (const char* name : {"Left", "Top", "Width", "Height"}) {
          if (const LayoutProperty* property = find(place, name))
            out += "  " + lowerCase(name) + ": " + px(property->value.integer) + " !important;\n";
          else
            out += "  " + lowerCase(name) + ": auto !important;\n";
        }
        out += font(place) + "}\n";
      });
    }
    return out;
  }

 private:
  void collect(const LayoutObject& parent) {
    for (const LayoutObject& child : parent.children) {
      m_controls[child.name] = {&parent, &child};
      collect(child);
    }
  }

  template <class Visit>
  static void forEachPlace(const LayoutObject& parent, const Visit& visit) {
    for (const LayoutObject& child : parent.children) {
      visit(child);
      forEachPlace(child, visit);
    }
  }

  static const LayoutProperty* find(const LayoutObject& object, const std::string& name) {
    for (const LayoutProperty& property : object.properties)
      if (property.name == name) return &property;
    return nullptr;
  }
  static std::int64_t integer(const LayoutObject& object, const std::string& name) {
    const LayoutProperty* property = find(object, name);
    return property != nullptr ? property->value.integer : 0;
  }
  static std::string text(const LayoutObject& object, const std::string& name) {
    const LayoutProperty* property = find(object, name);
    return property != nullptr ? property->value.text : std::string();
  }
  static std::string lowerCase(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }
  // "MinRoomWidth" -> "min-room-width"
  static std::string kebab(const std::string& name) {
    std::string out;
    for (const char c : name) {
      if (c >= 'A' && c <= 'Z') {
        if (!out.empty()) out += '-';
        out += static_cast<char>(c - 'A' + 'a');
      } else {
        out += c;
      }
    }
    return out;
  }
  static std::string px(std::int64_t value) { return std::to_string(value) + "px"; }
  // A line a fifth higher than the text, as the window's 11 pixels have 13.
  static std::string font(const LayoutObject& object) {
    const LayoutProperty* height = find(object, "Font.Height");
    if (height == nullptr) return {};
    const std::int64_t line = (height->value.integer * 6 + 4) / 5;
    return "  font-size: " + px(height->value.integer) +
           " !important;\n  line-height: " + px(line) + " !important;\n";
  }

  // Each property once, of the names and kinds allowed, the required ones there.
  static void checkProperties(const LayoutObject& object,
                              const std::map<std::string, LayoutValue::Kind>& allowed,
                              const std::set<std::string>& required) {
    std::set<std::string> seen;
    for (const LayoutProperty& property : object.properties) {
      const auto kind = allowed.find(property.name);
      if (kind == allowed.end())
        throw LayoutFault(property.line,
                          object.name + " may not set " + property.name + " in an arrangement");
      if (kind->second != property.value.kind)
        throw LayoutFault(property.line, object.name + "." + property.name +
                                             (kind->second == LayoutValue::Kind::Integer
                                                  ? " must be a whole number"
                                                  : " must be a text"));
      if (kind->second == LayoutValue::Kind::Integer && property.value.integer < 0)
        throw LayoutFault(property.line, object.name + "." + property.name + " is negative");
      if (!seen.insert(property.name).second)
        throw LayoutFault(property.line, object.name + "." + property.name + " is set twice");
    }
    for (const std::string& name : required)
      if (seen.count(name) == 0) throw LayoutFault(object.line, object.name + " lacks " + name);
  }

  void checkArrangement(const LayoutObject& arrangement) const {
    using Kind = LayoutValue::Kind;
    const std::string scale = text(arrangement, "Scale");
    if (scale == "room") {
      checkProperties(arrangement, {{"Scale", Kind::Text}}, {"Scale"});
      if (!arrangement.children.empty())
        throw LayoutFault(arrangement.children.front().line,
                          arrangement.name + " keeps the layout's places and places nothing");
      return;
    }
    if (scale != "width")
      throw LayoutFault(arrangement.line, arrangement.name + ".Scale must be 'room' or 'width'");
    checkProperties(arrangement,
                    {{"Scale", Kind::Text},
                     {"MinRoomWidth", Kind::Integer},
                     {"ClientWidth", Kind::Integer},
                     {"ClientHeight", Kind::Integer},
                     {"Font.Height", Kind::Integer}},
                    {"Scale", "MinRoomWidth", "ClientWidth", "ClientHeight"});
    std::set<std::string> placed;
    checkPlaces(arrangement, m_layout.name, placed);
    for (const auto& [name, where] : m_controls)
      if (placed.count(name) == 0)
        throw LayoutFault(arrangement.line, arrangement.name + " does not place " + name);
  }

  void checkPlaces(const LayoutObject& parent, const std::string& parentName,
                   std::set<std::string>& placed) const {
    using Kind = LayoutValue::Kind;
    for (const LayoutObject& place : parent.children) {
      if (place.className != "TPlace")
        throw LayoutFault(place.line, place.name + " is not a TPlace");
      const auto control = m_controls.find(place.name);
      if (control == m_controls.end())
        throw LayoutFault(place.line, place.name + " is no control of the layout");
      if (control->second.parent->name != parentName)
        throw LayoutFault(place.line, place.name + " belongs in " + control->second.parent->name +
                                          ", not in " + parentName);
      if (!placed.insert(place.name).second)
        throw LayoutFault(place.line, place.name + " is placed twice");
      // A label's size is its text's; an image without a Height keeps its picture's proportions.
      const std::string& className = control->second.control->className;
      std::set<std::string> required = {"Left", "Top"};
      if (className != "TLabel") required.insert("Width");
      if (className != "TLabel" && className != "TImage") required.insert("Height");
      checkProperties(place,
                      {{"Left", Kind::Integer},
                       {"Top", Kind::Integer},
                       {"Width", Kind::Integer},
                       {"Height", Kind::Integer},
                       {"Font.Height", Kind::Integer}},
                      required);
      checkPlaces(place, place.name, placed);
    }
  }

  struct Where {
    const LayoutObject* parent;
    const LayoutObject* control;
  };
  const LayoutObject& m_layout;
  const LayoutObject& m_arrangements;
  std::map<std::string, Where> m_controls;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

int arrangementsMain(const std::string& layoutPath, const std::string& arrangementsPath,
                     const std::string& cssPath) {
  try {
    const LayoutObject layout = ReadLayout(readFile(layoutPath));
    const LayoutObject arrangements = ReadLayout(readFile(arrangementsPath));
    const Arrangements checked(layout, arrangements);
    try {
      checked.check();
    } catch (const LayoutFault& e) {
      std::fprintf(stderr, "%s:%s\n", arrangementsPath.c_str(), e.what());
      return 1;
    }
    writeFile(cssPath, checked.css(layoutPath, arrangementsPath));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", arrangementsPath.c_str(), e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--arrangements")
    return arrangementsMain(argv[2], argv[3], argv[4]);
  if (argc != 5) {
    std::fputs(
        "usage: zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE\n"
        "       zarvento-layoutgen --arrangements LAYOUT ARRANGEMENTS OUT_CSS\n",
        stderr);
    return 2;
  }
  const std::string layoutPath = argv[1];
  try {
    const LayoutObject root = ReadLayout(readFile(layoutPath));
    Generator generator(layoutPath, root);
    try {
      generator.check();
    } catch (const LayoutFault& e) {
      std::fprintf(stderr, "%s:%s\n", layoutPath.c_str(), e.what());
      return 1;
    }
    writeFile(argv[3], generator.header());
    writeFile(argv[4], generator.source(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", layoutPath.c_str(), e.what());
    return 1;
  }
  return 0;
}
