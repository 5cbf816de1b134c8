#include "platform/controls/TForm.h"

#include <QAccessible>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

#include "platform/controls/Accessibility.h"
#include "platform/controls/Fonts.h"
#include "platform/controls/QtConvert.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/rtl/Exceptions.h"

// The form's top-level Qt window; reports resizes to its form.
class FormWidget : public QWidget {
 public:
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};

namespace {

using Factory = std::unique_ptr<TControl> (*)(TControl* parent);

template <class T>
std::unique_ptr<TControl> make(TControl* parent) {
  return std::make_unique<T>(parent);
}

Factory factoryFor(const std::string& className) {
  if (className == "TGroupBox") return make<TGroupBox>;
  if (className == "TLabel") return make<TLabel>;
  if (className == "TEdit") return make<TEdit>;
  if (className == "TImage") return make<TImage>;
  return nullptr;
}

TColor colorNamed(const std::string& name) {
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
  throw EReadError("unknown colour '" + name + "'");
}

}  // namespace

TForm::TForm(std::string className) : TForm(std::move(className), std::make_unique<FormWidget>()) {}

TForm::TForm(std::string className, std::unique_ptr<FormWidget> widget)
    : TControl(nullptr, widget.get()),
      m_className(std::move(className)),
      m_qtForm(std::move(widget)) {
  m_qtForm->setAutoFillBackground(true);
  m_qtForm->onResize = [this] { resized(); };
  SetColor(m_color);
}

TForm::~TForm() {
  m_qtForm->onResize = nullptr;
  m_components.clear();  // controls first, while their widgets still exist
  m_qtForm.reset();
}

std::string TForm::Caption() const {
  return fromQt(m_qtForm->windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")));
}

void TForm::SetCaption(const std::string& caption) {
  // "[*]" would be taken as the window-modified marker; doubled, Qt shows it as written.
  m_qtForm->setWindowTitle(toQt(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TForm::SetClientSize(int width, int height) {
  m_qtForm->resize(width, height);
}

void TForm::SetColor(TColor color) {
  m_color = color;
  QPalette palette = m_qtForm->palette();
  palette.setColor(QPalette::Window, toQtColor(ColorToRGB(color)));
  m_qtForm->setPalette(palette);
}

void TForm::SetFont(const std::string& name, int height) {
  m_qtForm->setFont(ResolveFont(toQt(name), height));
}

void TForm::DoCreate() {
  fire(OnCreate);
}
void TForm::Show() {
  m_qtForm->show();
}

void TForm::resized() {
  fire(OnResize);
}

void TForm::AddShortcut(const std::string& keys, TNotifyEvent handler) {
  const QKeySequence sequence = QKeySequence::fromString(toQt(keys), QKeySequence::PortableText);
  if (sequence.isEmpty()) throw std::invalid_argument("not a key sequence: " + keys);
  auto* shortcut = new QShortcut(sequence, m_qtForm.get());
  QObject::connect(shortcut, &QShortcut::activated, shortcut,
                   [this, handler = std::move(handler)] { fire(handler); });
}

// A status bar's notification is what a screen reader speaks by itself, without its role's name,
// when it is shown. They all stay hidden: announcing reports a notification as shown again
// without showing anything. The screen reader asks for the notification's name only when it
// handles the event, so the next announcement goes to the next notification.
void TForm::Announce(const std::string& text) {
  if (m_qtAnnouncements.front() == nullptr) {
    auto* statusBar = new QWidget(m_qtForm.get());
    statusBar->setProperty(kAccessibleRoleProperty, QStringLiteral("statusBar"));
    statusBar->hide();
    for (NativeWidget*& notification : m_qtAnnouncements) {
      notification = new QWidget(statusBar);
      notification->setProperty(kAccessibleRoleProperty, QStringLiteral("notification"));
    }
    m_lastAnnouncement = m_qtAnnouncements.size() - 1;
  }
  m_lastAnnouncement = (m_lastAnnouncement + 1) % m_qtAnnouncements.size();
  NativeWidget* notification = m_qtAnnouncements[m_lastAnnouncement];
  notification->setAccessibleName(toQt(text));
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

std::string TForm::LastAnnouncement() const {
  const NativeWidget* notification = m_qtAnnouncements[m_lastAnnouncement];
  return notification == nullptr ? std::string() : fromQt(notification->accessibleName());
}

bool TForm::SetProperty(const std::string& name, const LayoutValue& value) {
  if (name == "Caption") {
    SetCaption(value.AsText());
  } else if (name == "ClientWidth") {
    SetClientSize(value.AsInt(), ClientHeight());
  } else if (name == "ClientHeight") {
    SetClientSize(ClientWidth(), value.AsInt());
  } else if (name == "Color") {
    SetColor(colorNamed(value.AsIdentifier()));
  } else if (name == "Font.Name") {
    SetFont(value.AsText(), m_qtForm->font().pixelSize() > 0 ? -m_qtForm->font().pixelSize() : -11);
  } else if (name == "Font.Height") {
    SetFont(fromQt(m_qtForm->font().family()), value.AsInt());
  } else {
    return TControl::SetProperty(name, value);
  }
  return true;
}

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
  m_handlers[name] = std::move(handler);
}

void TForm::LoadLayout(std::string_view text) {
  const LayoutObject root = ReadLayout(text);
  if (root.className != m_className)
    ThrowLayoutError(root.line,
                     "the layout describes a " + root.className + ", not a " + m_className);
  SetName(root.name);

  struct PendingEvent {
    TControl* control;
    const LayoutProperty* property;
  };
  std::vector<PendingEvent> events;
  std::map<std::string, bool, std::less<>> bound;

  auto applyProperties = [&](TControl& control, const LayoutObject& object) {
    for (const LayoutProperty& property : object.properties) {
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
      if (bound[child.name]) ThrowLayoutError(child.line, "a second control named " + child.name);
      std::unique_ptr<TControl> control = factory(&parent);
      control->SetName(child.name);
      if (!field->second(control.get()))
        ThrowLayoutError(child.line,
                         child.name + " is not a " + child.className + " in " + m_className);
      bound[child.name] = true;
      TControl& created = *control;
      m_components.push_back(std::move(control));
      applyProperties(created, child);
      build(created, child);
    }
  };

  applyProperties(*this, root);
  build(*this, root);

  for (const auto& [name, assign] : m_fields)
    if (!bound[name]) ThrowLayoutError(root.line, "the layout has no control named " + name);

  for (const PendingEvent& event : events) {
    const LayoutProperty& property = *event.property;
    const std::string& handlerName =
        property.value.kind == LayoutValue::Kind::Identifier ? property.value.text : "";
    const auto handler = m_handlers.find(handlerName);
    if (handler == m_handlers.end())
      ThrowLayoutError(property.line, "no handler named '" + property.value.text + "'");
    if (!event.control->SetEvent(property.name, handler->second))
      ThrowLayoutError(property.line,
                       "unknown event " + property.name + " of " + event.control->ClassName());
  }
  applyTabOrder();
}

std::vector<TControl*> TForm::TabOrderList() const {
  std::vector<TControl*> order;
  std::function<void(const TControl*)> visit = [&](const TControl* parent) {
    std::vector<TControl*> children;
    for (const auto& component : m_components)
      if (component->Parent() == parent && component->TabOrder() >= 0)
        children.push_back(component.get());
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
      return a->TabOrder() < b->TabOrder();
    });
    for (TControl* child : children) {
      if (child->Widget()->focusPolicy() & Qt::TabFocus) order.push_back(child);
      visit(child);
    }
  };
  visit(this);
  return order;
}

void TForm::applyTabOrder() {
  const std::vector<TControl*> order = TabOrderList();
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}
