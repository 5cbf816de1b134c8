// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class TControl;
class TEdit;
class TForm;
class TImage;

// What a person does with the controls, done the way the backend under test receives it: the
// same conformance tests run on the desktop's toolkit and on the browser's page, each backend
// with its own version of these (PersonQt.cpp, PersonWeb.cpp).
namespace person {

// Brings the shown form's window to the front, as clicking into it does.
void Activate(TForm& form);
// Gives the edit the focus and types the text into it, key by key.
void Type(TEdit& edit, const std::string& text);
// Presses keys ("Ctrl+Z", "Ctrl+Shift+Z", "Escape") in whatever has the keyboard focus; where
// nothing handles them, they do what they do by default.
void Press(const std::string& keys);
// Turns the mouse wheel over the edit: 120 is one notch away from the person, negative toward.
void Wheel(TEdit& edit, int eighthsOfDegree);
// The first finger (or the left button) goes down, moves, and the system takes the touch away.
void PointerDown(TImage& image, int x, int y);
void PointerMove(TImage& image, int x, int y);
void PointerCancel(TImage& image);
// What a screen reader says as the control's name.
std::string AccessibleName(const TControl& control);
// Lets the backend handle its events until `condition` holds; false if it never does.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace person
