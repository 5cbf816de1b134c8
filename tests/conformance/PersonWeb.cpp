// SPDX-License-Identifier: GPL-3.0-or-later
// The conformance tests on the page: the events a browser sends, dispatched at the controls'
// elements in headless Chromium. An event made by a script does nothing by default, so Press
// does what the browser would do with keys nothing took (an input's undo and redo).
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WebElement.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "tests/conformance/Person.h"

namespace {

// clang-format off
EM_JS(void, type_text, (int handle, const char* text), {
  var element = ZV.elements[handle];
  element.focus();
  for (const character of UTF8ToString(text)) document.execCommand("insertText", false, character);
});

EM_JS(int, press_keys, (const char* keysPointer), {
  var parts = UTF8ToString(keysPointer).split("+");
  var name = parts.pop();
  var init = {bubbles: true, cancelable: true, ctrlKey: parts.includes("Ctrl"),
              altKey: parts.includes("Alt"), shiftKey: parts.includes("Shift")};
  if (name.length === 1) {
    init.key = init.shiftKey ? name.toUpperCase() : name.toLowerCase();
    init.code = /[A-Z]/i.test(name) ? "Key" + name.toUpperCase() : "Digit" + name;
  } else {
    init.key = name;
    init.code = name;
  }
  var target = document.activeElement || document.body;
  var down = new KeyboardEvent("keydown", init);
  target.dispatchEvent(down);
  if (!down.defaultPrevented && target.tagName === "INPUT" && init.ctrlKey) {
    if (init.key === "z") document.execCommand("undo");
    else if (init.key === "Z" || init.key === "y") document.execCommand("redo");
  }
  target.dispatchEvent(new KeyboardEvent("keyup", init));
  return 1;
});

// A turn of so many eighths of a degree as a touchpad gives it, in steps of at most 48 eighths
// (40 pixels): a browser's single event of 50 pixels or more is a mouse wheel's whole notch.
EM_JS(void, wheel, (int handle, int eighths), {
  for (var left = eighths; left !== 0;) {
    var step = Math.max(-48, Math.min(48, left));
    left -= step;
    ZV.elements[handle].dispatchEvent(new WheelEvent("wheel", {
      deltaY: -step * 100 / 120, deltaMode: 0, bubbles: true, cancelable: true}));
  }
});

EM_JS(void, pointer, (int handle, const char* typePointer, int x, int y), {
  var element = ZV.elements[handle];
  var box = element.getBoundingClientRect();
  element.dispatchEvent(new PointerEvent(UTF8ToString(typePointer), {
    bubbles: true, cancelable: true, pointerId: 7, pointerType: "touch", isPrimary: true,
    button: UTF8ToString(typePointer) === "pointerdown" ? 0 : -1, buttons: 1,
    clientX: box.left + x + 0.5, clientY: box.top + y + 0.5}));
});

// The name from the element's own label, else from its content, less what is hidden from
// screen readers.
EM_JS(char*, accessible_name, (int handle), {
  var element = ZV.elements[handle];
  var label = element.getAttribute("aria-label");
  var fromContent = function (node) {
    if (node.nodeType === Node.TEXT_NODE) return node.textContent;
    if (node.nodeType !== Node.ELEMENT_NODE || node.getAttribute("aria-hidden") === "true") return "";
    var text = "";
    for (var child of node.childNodes) text += fromContent(child);
    return text;
  };
  return stringToNewUTF8(label !== null ? label : fromContent(element));
});
EM_JS(void, report_done, (int status), { window.conformance.done(status); });
// clang-format on

}  // namespace

namespace person {

void Activate(TForm&) {}

void Type(TEdit& edit, const std::string& text) {
  type_text(edit.Widget()->Handle(), text.c_str());
}

void Press(const std::string& keys) {
  press_keys(keys.c_str());
}

void Wheel(TEdit& edit, int eighthsOfDegree) {
  wheel(edit.Widget()->Handle(), eighthsOfDegree);
}

void PointerDown(TImage& image, int x, int y) {
  pointer(image.Widget()->Handle(), "pointerdown", x, y);
}

void PointerMove(TImage& image, int x, int y) {
  pointer(image.Widget()->Handle(), "pointermove", x, y);
}

void PointerCancel(TImage& image) {
  pointer(image.Widget()->Handle(), "pointercancel", 0, 0);
}

std::string AccessibleName(const TControl& control) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      accessible_name(control.Widget()->Handle()), &std::free);
  return name.get();
}

// The page's events run to the end as they are dispatched: what holds now holds.
bool WaitUntil(const std::function<bool()>& condition) {
  return condition();
}

}  // namespace person

// The page reads the outcome from window.conformance once the tests have run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  static TApplication application(argc, argv);
  const int status = RUN_ALL_TESTS();
  report_done(status);
  return status;
}
