// SPDX-License-Identifier: GPL-3.0-or-later
// zarvento-layoutgen: turns a form's stored layout into the C++ that builds the form, at build
// time, so that the layout is the one description of the window.
//
//   zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE\n", stderr);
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
