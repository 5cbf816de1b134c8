// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebElement.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "PageFunctions.h"
#include "platform/controls/Registry.h"

namespace {

// Keeps the program's side of the page's elements. Each object registers here under an integer
// handle, which names it in calls to the page and in the events that come back. An event finds its
// element by handle, runs the callback set on it, if there is one, and then calls Flush. Drawing
// only records a damaged area until that Flush, so several changes in one event go to the page
// together.
Registry<WebElement>& elements() {
  static Registry<WebElement> all;
  return all;
}
// Holds the elements with a non-null m_damagedBitmap, each once; Damage adds them, and Flush or
// the destructor takes them off.
std::vector<WebElement*>& damaged() {
  static std::vector<WebElement*> list;
  return list;
}

// Bits 1, 2 and 4 fill the three fields in order: modifiers 5 gives true, false, true.
TShiftState shiftFrom(int modifiers) {
  return {(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
}

}  // namespace

// A parent deletes its children, so an element with a parent must come from new and have no other
// owner. Handle 0 tells the page there is no parent.
WebElement::WebElement(const char* tag, WebElement* parent)
    : m_handle(elements().Add(this)), m_parent(parent) {
  zv_create(m_handle, tag, parent != nullptr ? parent->Handle() : 0);
  if (parent != nullptr) parent->m_children.push_back(this);
}

// Children go first, while this element's list still exists for them to leave; each deletion
// shortens the list, which ends the loop.
WebElement::~WebElement() {
  while (!m_children.empty()) delete m_children.back();  // each takes itself off the list
  if (m_parent != nullptr) std::erase(m_parent->m_children, this);
  // Without this, a later Flush would follow a dangling pointer.
  std::erase(damaged(), this);
  elements().Remove(m_handle);
  zv_destroy(m_handle);
}

WebElement* WebElement::Find(int handle) {
  return elements().Find(handle);
}

void WebElement::SetGeometry(int x, int y, int width, int height) {
  if (x == m_x && y == m_y && width == m_width && height == m_height) return;
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
  zv_set_geometry(m_handle, x, y, width, height);
}

void WebElement::SetText(const std::string& text) {
  m_text = text;
  zv_set_text(m_handle, text.c_str());
}

// The page returns an allocated buffer that belongs to the caller: it is copied into m_text, then
// freed.
void WebElement::ReadTextFromPage() {
  char* value = zv_get_value(m_handle);
  m_text = value;
  std::free(value);
}

void WebElement::SetAttribute(const char* name, const std::string& value) {
  zv_set_attribute(m_handle, name, value.c_str());
}
void WebElement::RemoveAttribute(const char* name) {
  zv_remove_attribute(m_handle, name);
}
void WebElement::SetStyle(const char* property, const std::string& value) {
  zv_set_style(m_handle, property, value.c_str());
}

void WebElement::SetDescription(const std::string& description) {
  if (description == m_description) return;
  m_description = description;
  zv_set_description(m_handle, description.c_str());
}

void WebElement::SetCapture(bool capture) {
  m_captured = capture;
  zv_set_capture(m_handle, capture ? 1 : 0);
}

void WebElement::Focus() {
  zv_focus(m_handle);
}
bool WebElement::HasFocus() const {
  return zv_has_focus(m_handle) != 0;
}
void WebElement::MoveToEnd() {
  zv_move_to_end(m_handle);
}
void WebElement::Attach() {
  zv_attach(m_handle);
}

// Only the bitmap's address is kept, so the bitmap must live until the next Flush. A second call
// before then widens the area and does not list the element again.
void WebElement::Damage(const TBitmap& bitmap, const TRect& changed) {
  if (m_damagedBitmap == nullptr) damaged().push_back(this);
  m_damagedBitmap = &bitmap;
  m_damage.Unite(changed);
}

void WebElement::Flush() {
  for (WebElement* element : damaged()) {
    const TBitmap& bitmap = *element->m_damagedBitmap;
    TRect area = element->m_damage;
    // Clipping keeps the copy inside the bitmap: with a width of 100, a span from -5 to 120
    // becomes 0 to 100. It also makes the later casts to int lossless for an area that is not
    // empty.
    area.Left = std::max<std::int64_t>(area.Left, 0);
    area.Top = std::max<std::int64_t>(area.Top, 0);
    area.Right = std::min<std::int64_t>(area.Right, bitmap.Width());
    area.Bottom = std::min<std::int64_t>(area.Bottom, bitmap.Height());
    // PresentScaled comes first, even for an empty area: when it returns true it has sent the
    // picture itself. It must not call Damage, which could grow the list during this loop.
    if (!element->PresentScaled() && !area.IsEmpty())
      zv_put_pixels(element->m_handle, bitmap.ScanLine(0), bitmap.Width(),
                    static_cast<int>(area.Left), static_cast<int>(area.Top),
                    static_cast<int>(area.Right - area.Left),
                    static_cast<int>(area.Bottom - area.Top));
    // Back to null, so that the next Damage lists the element again.
    element->m_damagedBitmap = nullptr;
    element->m_damage = {};
  }
  damaged().clear();
}

// The page's events. Each one is handled whole, then the canvases are brought up to date.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zv_on_input(int handle) {
  if (WebElement* element = WebElement::Find(handle)) {
    // The text is read before the callback runs, so a handler that asks for it gets what was just
    // typed.
    element->ReadTextFromPage();
    if (element->onInput) element->onInput();
  }
  WebElement::Flush();
}

// The result tells the page whether the program used the key; an unknown handle or an unset
// callback gives 0.
EMSCRIPTEN_KEEPALIVE int zv_on_key(int handle, int key, int modifiers) {
  bool used = false;
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onKey)
    used = element->onKey(static_cast<std::uint16_t>(key), shiftFrom(modifiers));
  WebElement::Flush();
  return used ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zv_on_wheel(int handle, int eighthsOfDegree) {
  bool used = false;
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onWheel)
    used = element->onWheel(eighthsOfDegree);
  WebElement::Flush();
  return used ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zv_on_pointer(int handle, int kind, int button, int modifiers, int x,
                                        int y) {
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onPointer) {
    // Button 2 is right and 1 is middle; any other value counts as left.
    const TMouseButton which = button == 2   ? TMouseButton::mbRight
                               : button == 1 ? TMouseButton::mbMiddle
                                             : TMouseButton::mbLeft;
    element->onPointer(kind, which, shiftFrom(modifiers), x, y);
  }
  WebElement::Flush();
}

EMSCRIPTEN_KEEPALIVE void zv_on_command(int handle, int command) {
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onCommand)
    element->onCommand(command);
  WebElement::Flush();
}

EMSCRIPTEN_KEEPALIVE void zv_on_context_menu(int handle, int x, int y) {
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onContextMenu)
    element->onContextMenu(x, y);
  WebElement::Flush();
}

// A new size can damage an image that nobody has drawn on, so the Flush here is what sends it at
// the new scale.
EMSCRIPTEN_KEEPALIVE void zv_on_device_size(int handle, int width, int height) {
  if (WebElement* element = WebElement::Find(handle); element != nullptr && element->onDeviceSize)
    element->onDeviceSize(width, height);
  WebElement::Flush();
}

}  // extern "C"
