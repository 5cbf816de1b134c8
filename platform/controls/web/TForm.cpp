// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TForm.h"

#include <algorithm>
#include <stdexcept>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TEdit.h"

// The form's element: a <div> that holds its controls at their layout's positions. It goes on
// the page when the form is shown; a form never shown (the snapshot's) stays off it.
class FormWidget : public WebElement {
 public:
  FormWidget() : WebElement("div", nullptr) {}
  std::string caption;  // the page's title while the form is shown
  std::vector<TNotifyEvent> shortcuts;
  std::string lastAnnouncement;
  bool shown = false;
};

TForm::TForm(std::string className) : TForm(std::move(className), std::make_unique<FormWidget>()) {}

TForm::TForm(std::string className, std::unique_ptr<FormWidget> widget)
    : TControl(nullptr, widget.get()),
      m_className(std::move(className)),
      m_nativeForm(std::move(widget)) {
  m_nativeForm->onCommand = [this](int command) {
    if (command >= 0 && static_cast<std::size_t>(command) < m_nativeForm->shortcuts.size())
      fire(m_nativeForm->shortcuts[static_cast<std::size_t>(command)]);
  };
  SetColor(m_color);
}

TForm::~TForm() {
  m_nativeForm->onCommand = nullptr;
  m_components.clear();
  m_nativeForm.reset();  // and every element of the form with it
}

std::string TForm::Caption() const {
  return m_nativeForm->caption;
}

void TForm::SetCaption(const std::string& caption) {
  m_nativeForm->caption = caption;
  if (m_nativeForm->shown) zv_set_title(caption.c_str());
}

void TForm::SetClientSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  SetBounds(Left(), Top(), width, height);
  resized();
}

void TForm::SetColor(TColor color) {
  m_color = color;
  m_nativeForm->SetStyle("background-color", cssColor(color));
}

// The page has one font for the window, shipped with the site and loaded before the program
// starts (see the page's script): Liberation Sans at 11 pixels, which stands in for the bitmap
// font "MS Sans Serif" that browsers do not draw.
void TForm::SetFont(const std::string& name, int height) {
  if (height != -11)
    throw std::invalid_argument("the page's window font is 11 pixels high, not " +
                                std::to_string(-height));
  m_nativeForm->SetAttribute("data-font", name);
}
void TForm::SetFontName(const std::string& name) {
  SetFont(name, -11);
}
void TForm::SetFontHeight(int height) {
  SetFont("MS Sans Serif", height);
}

// On the page every control's element has the control's name as its id.
void TForm::Show() {
  for (const auto& control : m_components) control->Widget()->SetAttribute("id", control->Name());
  m_nativeForm->Attach();
  m_nativeForm->shown = true;
  zv_set_title(m_nativeForm->caption.c_str());
  WebElement::Flush();
  // As a desktop window that is shown: the keyboard goes to the first control of the tab
  // order, and a screen reader says where it is.
  const std::vector<TControl*> order = TabOrderList();
  if (!order.empty()) order.front()->SetFocus();
}

void TForm::AddShortcut(const std::string& keys, TNotifyEvent handler) {
  const int command = static_cast<int>(m_nativeForm->shortcuts.size());
  m_nativeForm->shortcuts.push_back(std::move(handler));
  zv_add_shortcut(m_nativeForm->Handle(), command, keys.c_str(), TEdit::KeepsKeys(keys) ? 1 : 0);
}

// The page's polite live region says it; the page empties it first, so that the same text twice
// is said twice. A form that is not on the page (the batch's) says nothing.
void TForm::Announce(const std::string& text) {
  m_nativeForm->lastAnnouncement = text;
  if (m_nativeForm->shown) zv_announce(text.c_str());
}

std::string TForm::LastAnnouncement() const {
  return m_nativeForm->lastAnnouncement;
}

// Tab follows the page's order: the edits are put in their keyboard order, each after the
// other controls of its group box (edits overlap no other control, so nothing else changes).
void TForm::ApplyTabOrder() {
  for (TControl* control : TabOrderList()) control->Widget()->MoveToEnd();
}
