// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TLabel.h"

#include <climits>
#include <map>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/TextRules.h"

namespace {

// A label's element, with what its fitting needs: the whole caption and the part shown.
class LabelElement : public WebElement {
 public:
  explicit LabelElement(WebElement* parent) : WebElement("span", parent) {}
  std::string caption;
  std::string shown;
  std::string hint;
};

int textWidth(const std::string& text) {
  // Many labels show the same few texts again and again; measuring asks the page.
  static std::map<std::string, int> cache;
  const auto found = cache.find(text);
  if (found != cache.end()) return found->second;
  const int width = zv_text_width(text.c_str());
  if (cache.size() > 4096) cache.clear();
  cache.emplace(text, width);
  return width;
}

LabelBox boxOf(const WebElement& element) {
  return {element.X(), element.Y(), element.Width(), element.Height()};
}

int roomToTheRight(const LabelElement& label) {
  const WebElement* parent = label.Parent();
  if (parent == nullptr) return INT_MAX;
  std::vector<LabelBox> others;
  for (const WebElement* child : parent->Children())
    if (child != &label && dynamic_cast<const LabelElement*>(child) != nullptr)
      others.push_back(boxOf(*child));
  return RoomToTheRight(boxOf(label), others, parent->Width());
}

void fit(LabelElement& label) {
  const FittedCaption fitted = FitCaption(label.caption, roomToTheRight(label), textWidth);
  if (fitted.shown != label.shown) {
    label.shown = fitted.shown;
    zv_set_label(label.Handle(), label.caption.c_str(), fitted.shown.c_str());
  }
  // A cut caption is whole in the tooltip (and to screen readers).
  const std::string hint = fitted.cut ? label.caption : std::string();
  if (hint != label.hint) {
    label.hint = hint;
    if (hint.empty())
      label.RemoveAttribute("title");
    else
      label.SetAttribute("title", hint);
  }
  label.SetGeometry(label.X(), label.Y(), fitted.width, zv_line_height());
}

// A label's room depends on where its neighbours are: fit them all again after a move.
void fitLabelsBeside(const WebElement* moved) {
  if (moved->Parent() == nullptr) return;
  for (WebElement* child : moved->Parent()->Children())
    if (auto* label = dynamic_cast<LabelElement*>(child)) fit(*label);
}

}  // namespace

TLabel::TLabel(TControl* parent)
    : TControl(parent, new LabelElement(parent->Widget())), m_nativeLabel(Widget()) {
  auto* label = static_cast<LabelElement*>(Widget());
  label->shown = "\x01";  // differs from every caption, so the first fit writes the text
  fit(*label);
}

std::string TLabel::Caption() const {
  return static_cast<const LabelElement*>(Widget())->caption;
}

void TLabel::SetCaption(const std::string& caption) {
  auto* label = static_cast<LabelElement*>(Widget());
  if (caption == label->caption) return;
  label->caption = caption;
  label->shown = "\x01";  // the whole caption changed, even where the shown part did not
  fit(*label);
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  fitLabelsBeside(Widget());
}

std::string TLabel::ShownCaption() const {
  return static_cast<const LabelElement*>(Widget())->shown;
}

std::string TLabel::Hint() const {
  return static_cast<const LabelElement*>(Widget())->hint;
}
