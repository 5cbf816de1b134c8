#pragma once

#include <string>

#include "platform/graphics/TColor.h"

// The colour a stored layout names (clBtnFace, clWhite, ...); throws EReadError for a name it
// does not know.
TColor LayoutColor(const std::string& name);
