// zarvento-layoutgen: turns a form's stored layout into the C++ that binds it to the form's code,
// at build time, so that the layout is the one description of the window.
//
//   zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE
//
// LAYOUT is named in messages and comments as given, so it is best given relative to the source
// tree's root.
// OUT_HEADER declares <FormClass>Controls: one typed field per object of the layout, in its
// order. OUT_SOURCE holds the layout text and defines <FormClass>::LoadStoredLayout(), which binds
// every field and every handler the layout names and loads the layout. A handler or event the
// code lacks fails the build through a static_assert naming the control and the layout's line;
// a fault in the layout itself (syntax, unknown class, a name used twice) fails it here.
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/LayoutReader.h"

namespace {

// The control classes a layout may use, each declared in platform/controls/<class>.h.
const std::set<std::string> kControlClasses = {"TEdit", "TGroupBox", "TImage", "TLabel"};

// The raw string literal's delimiter; the layout text must not contain its closing sequence.
const std::string kDelimiter = "zarvento_layout";

struct Control {
  std::string name;
  std::string className;
  int line;
};

struct Event {
  std::string control;  // the form's own events carry the form's object name
  std::string type;     // the C++ type the event belongs to
  std::string event;
  std::string handler;
  int line;
};

struct Form {
  std::string className;
  std::vector<Control> controls;
  std::vector<Event> events;
};

class LayoutFault : public std::runtime_error {
 public:
  LayoutFault(int line, const std::string& what)
      : std::runtime_error(std::to_string(line) + ": " + what) {}
};

bool isEvent(const LayoutProperty& property) {
  return property.name.rfind("On", 0) == 0;
}

void collectEvents(const LayoutObject& object, const std::string& type, Form& form) {
  for (const LayoutProperty& property : object.properties) {
    if (!isEvent(property)) continue;
    if (property.value.kind != LayoutValue::Kind::Identifier)
      throw LayoutFault(property.line, object.name + "." + property.name + " must name a handler");
    form.events.push_back({object.name, type, property.name, property.value.text, property.line});
  }
}

void collectControls(const LayoutObject& parent, Form& form, std::set<std::string>& names) {
  for (const LayoutObject& child : parent.children) {
    if (kControlClasses.count(child.className) == 0)
      throw LayoutFault(child.line,
                        "control " + child.name + " is of unknown class " + child.className);
    if (!names.insert(child.name).second)
      throw LayoutFault(child.line, "a second control named " + child.name);
    form.controls.push_back({child.name, child.className, child.line});
    collectEvents(child, child.className, form);
    collectControls(child, form, names);
  }
}

Form describe(const LayoutObject& root) {
  Form form;
  form.className = root.className;
  std::set<std::string> names = {root.name};
  collectEvents(root, root.className, form);
  collectControls(root, form, names);
  return form;
}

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

std::string header(const Form& form, const std::string& layoutName) {
  std::set<std::string> classes;
  for (const Control& control : form.controls) classes.insert(control.className);
  std::string out = "// Generated from " + layoutName +
                    " by zarvento-layoutgen at build time. Do not edit.\n#pragma once\n\n";
  for (const std::string& className : classes)
    out += "#include \"platform/controls/" + className + ".h\"\n";
  out += "\n// The controls of " + form.className + ", one for each object of its layout\n// (" +
         layoutName +
         "), in the layout's order. The form creates and owns them;\n// loading the layout sets "
         "these fields.\nstruct " +
         form.className + "Controls {\n";
  for (const Control& control : form.controls)
    out += "  " + control.className + "* " + control.name + " = nullptr;\n";
  return out + "};\n";
}

std::string source(const Form& form, const std::string& layoutName, const std::string& formHeader,
                   const std::string& layoutText) {
  const std::string& cls = form.className;
  std::string out = "// Generated from " + layoutName +
                    " by zarvento-layoutgen at build time. Do not edit.\n#include \"" + formHeader +
                    "\"\n\n#include <string_view>\n\nnamespace {\n\nconstexpr std::string_view "
                    "kLayout = R\"" +
                    kDelimiter + "(" + layoutText + ")" + kDelimiter + "\";\n";

  // One check per distinct handler and per distinct event of a class, each naming the first
  // place the layout uses it.
  std::map<std::string, const Event*> handlers;
  std::map<std::pair<std::string, std::string>, const Event*> events;
  for (const Event& event : form.events) {
    handlers.emplace(event.handler, &event);
    events.emplace(std::make_pair(event.type, event.event), &event);
  }
  std::set<std::string> eventNames;
  for (const auto& [key, event] : events) eventNames.insert(key.second);

  for (const auto& [handler, event] : handlers)
    out += "\ntemplate <class Form>\nconcept HasHandler_" + handler +
           " = requires(Form& form, TControl* sender) { form." + handler + "(sender); };\n";
  for (const std::string& name : eventNames)
    out += "\ntemplate <class Control>\nconcept HasEvent_" + name +
           " = requires(Control& control, TNotifyEvent handler) { control." + name +
           " = handler; };\n";
  out += "\n}  // namespace\n\n";

  for (const auto& [handler, event] : handlers)
    out += "static_assert(HasHandler_" + handler + "<" + cls + ">,\n              \"" + layoutName +
           ":" + std::to_string(event->line) + ": " + event->control + "." + event->event +
           " names the handler " + handler + ", but " + cls + " has no " + handler +
           "(TControl* Sender)\");\n";
  for (const auto& [key, event] : events)
    out += "static_assert(HasEvent_" + key.second + "<" + key.first + ">,\n              \"" +
           layoutName + ":" + std::to_string(event->line) + ": " + event->control + " is a " +
           key.first + ", which has no event " + key.second + "\");\n";

  out += "\nvoid " + cls + "::LoadStoredLayout() {\n";
  for (const Control& control : form.controls)
    out += "  BindControl(\"" + control.name + "\", " + control.name + ");\n";
  for (const auto& [handler, event] : handlers)
    out += "  BindHandler(\"" + handler + "\", [this](TControl* sender) { " + handler +
           "(sender); });\n";
  return out + "  LoadLayout(kLayout);\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: zarvento-layoutgen LAYOUT FORM_HEADER OUT_HEADER OUT_SOURCE\n", stderr);
    return 2;
  }
  const std::string layoutPath = argv[1];
  const std::string& layoutName = layoutPath;
  try {
    const std::string text = readFile(layoutPath);
    if (text.find(")" + kDelimiter + "\"") != std::string::npos)
      throw std::runtime_error("the layout contains )" + kDelimiter + "\"");
    Form form;
    try {
      form = describe(ReadLayout(text));
    } catch (const LayoutFault& e) {
      std::fprintf(stderr, "%s:%s\n", layoutPath.c_str(), e.what());
      return 1;
    }
    writeFile(argv[3], header(form, layoutName));
    writeFile(argv[4], source(form, layoutName, argv[2], text));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", layoutPath.c_str(), e.what());
    return 1;
  }
  return 0;
}
