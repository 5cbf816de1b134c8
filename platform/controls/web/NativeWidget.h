#pragma once

// The browser backend shows every control with an element of the page (see WebElement.h).
class WebElement;
using NativeWidget = WebElement;
