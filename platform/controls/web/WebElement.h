// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/InputEvents.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TRect.h"

// A colour as CSS writes it, "rgb(r,g,b)"; a system colour as ColorToRGB resolves it.
inline std::string cssColor(TColor color) {
  const std::uint32_t rgb = ColorToRGB(color);  // $00BBGGRR
  return "rgb(" + std::to_string(rgb & 0xFF) + "," + std::to_string((rgb >> 8) & 0xFF) + "," +
         std::to_string((rgb >> 16) & 0xFF) + ")";
}

// One element of the page, made and changed through the functions of Page.js. The element's
// state that the controls read back (position, size, an edit's text) is kept here, so that
// reading it costs no call into the page. A handle numbers the element for the page's events.
class WebElement {
 public:
  // Makes an element with the HTML tag `tag` inside `parent`'s (none: not yet on the page). A
  // parent deletes its children with itself, as a toolkit's parent chain does.
  WebElement(const char* tag, WebElement* parent);
  virtual ~WebElement();
  WebElement(const WebElement&) = delete;
  WebElement& operator=(const WebElement&) = delete;

  int Handle() const { return m_handle; }
  WebElement* Parent() const { return m_parent; }
  // The elements made inside this one, oldest first.
  const std::vector<WebElement*>& Children() const { return m_children; }

  int X() const { return m_x; }
  int Y() const { return m_y; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetGeometry(int x, int y, int width, int height);

  // The element's text: an <input>'s value, a label's text, a <fieldset>'s legend. Always plain
  // text, never markup.
  const std::string& Text() const { return m_text; }
  void SetText(const std::string& text);
  // Takes an <input>'s value from the page after the user changed it.
  void ReadTextFromPage();

  // An attribute of the element; an empty value with `remove` takes it away.
  void SetAttribute(const char* name, const std::string& value);
  void RemoveAttribute(const char* name);
  void SetStyle(const char* property, const std::string& value);

  // What a screen reader says after the name: the text of a hidden element that the element's
  // aria-describedby names.
  const std::string& Description() const { return m_description; }
  void SetDescription(const std::string& description);

  // While captured, the page sends every pointer and key event to this element.
  void SetCapture(bool capture);
  bool Captured() const { return m_captured; }

  void Focus();
  bool HasFocus() const;
  // Whether Tab stops at the element (an <input>); the keyboard order follows the page's order.
  bool TabStop() const { return m_tabStop; }
  void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
  // Moves the element after its siblings, for the keyboard order.
  void MoveToEnd();
  // Puts the element (a top-level one) on the page.
  void Attach();

  // A <canvas>: marks the part of `bitmap` that changed; the page gets it at Flush().
  void Damage(const TBitmap& bitmap, const TRect& changed);
  // Copies every damaged part of every canvas to the page: run when an event has been handled.
  static void Flush();
  // A <canvas> shown at another size than its bitmap's: puts its whole picture for the page's
  // device pixels itself (true), or leaves the damaged part to be copied as it is (false).
  virtual bool PresentScaled() { return false; }

  bool readOnly = false;  // an <input> that only the program writes

  // Events of the page, handled by the control that owns the element.
  std::function<void()> onInput;
  std::function<bool(std::uint16_t key, TShiftState shift)> onKey;  // true: used
  std::function<bool(int eighthsOfDegree)> onWheel;                 // true: used
  // kind: 0 down, 1 move, 2 up, 3 cancelled (the browser took the pointer away).
  std::function<void(int kind, TMouseButton button, TShiftState shift, int x, int y)> onPointer;
  std::function<void(int command)> onCommand;  // a menu command or a shortcut, by number
  std::function<void(int x, int y)> onContextMenu;
  // A <canvas> now covers width x height device pixels.
  std::function<void(int width, int height)> onDeviceSize;

  static WebElement* Find(int handle);

 private:
  int m_handle;
  WebElement* m_parent;
  int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
  std::string m_text;
  std::vector<WebElement*> m_children;
  std::string m_description;
  bool m_captured = false;
  bool m_tabStop = false;
  const TBitmap* m_damagedBitmap = nullptr;
  TRect m_damage{0, 0, 0, 0};
};
