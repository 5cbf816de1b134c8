#pragma once

#include <string_view>

// The main window's stored layout (Zarvento.layout), built into the program.
extern const std::string_view kZarventoLayout;
