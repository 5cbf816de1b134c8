// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TLabel.h"

#include <algorithm>
#include <climits>
#include <map>

#include "PageFunctions.h"
#include "WebElement.h"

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
  const int width = zv_text_width(text.empty() ? " " : text.c_str());
  if (cache.size() > 4096) cache.clear();
  cache.emplace(text, width);
  return width;
}

// Pixels from the label's left edge to the nearest label further right on the same line, or to
// the parent's right edge.
int roomToTheRight(const LabelElement& label) {
  const WebElement* parent = label.Parent();
  if (parent == nullptr) return INT_MAX;
  int right = parent->Width();
  for (const WebElement* child : parent->Children()) {
    const auto* other = dynamic_cast<const LabelElement*>(child);
    if (other == nullptr || other == &label || other->X() <= label.X()) continue;
    const bool sameLine =
        other->Y() < label.Y() + label.Height() && label.Y() < other->Y() + other->Height();
    if (sameLine) right = std::min(right, other->X());
  }
  return std::max(right - label.X(), 0);
}

// The longest start of `text` (whole UTF-8 characters) that with an ellipsis fits `room`.
std::string elided(const std::string& text, int room) {
  const char* const ellipsis = "\u2026";
  std::size_t cut = text.size();
  while (cut > 0) {
    do --cut;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80);
    std::string candidate = text.substr(0, cut) + ellipsis;
    if (textWidth(candidate) <= room) return candidate;
  }
  return ellipsis;
}

void fit(LabelElement& label) {
  const int width = textWidth(label.caption);
  const int room = roomToTheRight(label);
  const std::string shown = width <= room ? label.caption : elided(label.caption, room);
  if (shown != label.shown) {
    label.shown = shown;
    label.SetText(shown);
  }
  // A cut caption is whole in the tooltip.
  const std::string hint = shown == label.caption ? std::string() : label.caption;
  if (hint != label.hint) {
    label.hint = hint;
    if (hint.empty())
      label.RemoveAttribute("title");
    else
      label.SetAttribute("title", hint);
  }
  label.SetGeometry(label.X(), label.Y(), shown == label.caption ? width : textWidth(shown),
                    zv_line_height());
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
  const auto* label = static_cast<const LabelElement*>(Widget());
  return label->hint;
}
