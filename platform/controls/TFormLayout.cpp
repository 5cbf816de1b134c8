/*
 * Builds a form's controls from the text of a stored layout. LoadLayout parses the text into a
 * tree, then walks it depth first, creating each control through a factory chosen by class name
 * and handing it to the form's field of the same name. Events met on the way are queued and
 * connected only after the whole tree stands, and the tab order is applied last. Fields and
 * handlers must therefore be registered before LoadLayout runs. Any mismatch between layout and
 * form ends the load with an error that carries the layout's line.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/LayoutColors.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/rtl/Exceptions.h"

// The part of TForm that every backend shares: building a form from its stored layout.

namespace {

using Factory = std::unique_ptr<TControl> (*)(TControl* parent);

template <class T>
std::unique_ptr<TControl> make(TControl* parent) {
  // Each instantiation has the same signature whatever T is, so a plain Factory pointer can hold
  // it.
  return std::make_unique<T>(parent);
}

// Names match exactly, case included. A null result lets the caller report the layout line, which
// isn't known here. A control class missing from this chain can't appear in a layout.
Factory factoryFor(const std::string& className) {
  if (className == "TGroupBox") return make<TGroupBox>;
  if (className == "TLabel") return make<TLabel>;
  if (className == "TEdit") return make<TEdit>;
  if (className == "TImage") return make<TImage>;
  return nullptr;
}

}  // namespace

// Returning false leaves the form unchanged and lets LoadLayout report the event's name and line.
bool TForm::SetEvent(const std::string& name, TNotifyEvent handler) {
  if (name == "OnCreate") {
    OnCreate = std::move(handler);
  } else if (name == "OnResize") {
    OnResize = std::move(handler);
  } else {
    return false;
  }
  return true;
}

void TForm::BindHandler(const std::string& name, TNotifyEvent handler) {
  // Binding a name again replaces its handler. LoadLayout copies handlers into the controls, so a
  // later binding doesn't reach controls already loaded.
  m_handlers[name] = std::move(handler);
}

void TForm::LoadLayout(std::string_view text) {
  const LayoutObject root = ReadLayout(text);
  if (root.className != m_className)
    ThrowLayoutError(root.line,
                     "the layout describes a " + root.className + ", not a " + m_className);
  SetName(root.name);

  struct PendingEvent {
    // Both pointers stay valid until the events are connected: the form owns the control on the
    // heap, and the property lives in `root`, which lasts for the whole call.
    TControl* control;
    const LayoutProperty* property;
  };
  std::vector<PendingEvent> events;
  std::map<std::string, bool, std::less<>> bound;

  auto applyProperties = [&](TControl& control, const LayoutObject& object) {
    for (const LayoutProperty& property : object.properties) {
      // Any name beginning with "On" counts as an event and waits in the queue, so setting a
      // property during the load can't run a handler that this layout connects.
      if (property.name.rfind("On", 0) == 0) {
        events.push_back({&control, &property});
        continue;
      }
      bool known = false;
      try {
        known = control.SetProperty(property.name, property.value);
      } catch (const EReadError& e) {  // a value of the wrong kind
        ThrowLayoutError(property.line, property.name + ": " + e.what());
      }
      if (!known)
        ThrowLayoutError(property.line,
                         "unknown property " + property.name + " of " + object.className);
    }
  };

  std::function<void(TControl&, const LayoutObject&)> build = [&](TControl& parent,
                                                                  const LayoutObject& object) {
    for (const LayoutObject& child : object.children) {
      const Factory factory = factoryFor(child.className);
      if (factory == nullptr) ThrowLayoutError(child.line, "unknown class " + child.className);
      const auto field = m_fields.find(child.name);
      if (field == m_fields.end())
        ThrowLayoutError(child.line, m_className + " has no control named " + child.name);
      // Looking up a name for the first time inserts false, so only a name already built stops
      // here.
      if (bound[child.name]) ThrowLayoutError(child.line, "a second control named " + child.name);
      std::unique_ptr<TControl> control = factory(&parent);
      control->SetName(child.name);
      // The field's setter refuses a control of another class than its own; the unique_ptr then
      // frees the control as the error leaves.
      if (!field->second(control.get()))
        ThrowLayoutError(child.line,
                         child.name + " is not a " + child.className + " in " + m_className);
      bound[child.name] = true;
      TControl& created = *control;
      // Ownership moves to the form before the children are built; the object itself stays put, so
      // `created` and the queued pointers remain good.
      m_components.push_back(std::move(control));
      applyProperties(created, child);
      build(created, child);
    }
  };

  applyProperties(*this, root);
  build(*this, root);

  // The reverse check: each registered field needs a control in the layout, or the form would run
  // with a field never set.
  for (const auto& [name, assign] : m_fields)
    if (!bound[name]) ThrowLayoutError(root.line, "the layout has no control named " + name);

  for (const PendingEvent& event : events) {
    const LayoutProperty& property = *event.property;
    const std::string& handlerName =
        property.value.kind == LayoutValue::Kind::Identifier ? property.value.text : "";
    const auto handler = m_handlers.find(handlerName);
    if (handler == m_handlers.end())
      ThrowLayoutError(property.line, "no handler named '" + property.value.text + "'");
    // The handler is passed by value, so one handler can serve several events.
    if (!event.control->SetEvent(property.name, handler->second))
      ThrowLayoutError(property.line,
                       "unknown event " + property.name + " of " + event.control->ClassName());
  }
  applyTabOrder();
}

TColor LayoutColor(const std::string& name) {
  static const std::pair<const char*, TColor> colors[] = {{"clBlack", clBlack},
                                                          {"clGreen", clGreen},
                                                          {"clBlue", clBlue},
                                                          {"clRed", clRed},
                                                          {"clWhite", clWhite},
                                                          {"clBtnFace", clBtnFace},
                                                          {"clWindow", clWindow},
                                                          {"clWindowText", clWindowText},
                                                          {"clInactiveBorder", clInactiveBorder}};
  for (const auto& [colorName, value] : colors)
    if (name == colorName) return value;
  // Raised as EReadError because the layout line isn't known here; when this happens inside a
  // SetProperty call, LoadLayout adds the line and the property name.
  throw EReadError("unknown colour '" + name + "'");
}
