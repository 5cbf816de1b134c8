// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A value in a stored layout: a whole number, a quoted text or a bare identifier (a colour, a
// handler's name, True/False).
struct LayoutValue {
  enum class Kind { Integer, Text, Identifier };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;  // the text or the identifier
};

struct LayoutProperty {
  std::string name;  // may be dotted: "Font.Height"
  LayoutValue value;
  int line = 0;
};

struct LayoutObject {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

// Throws EReadError for a fault at a line of a layout description: "layout line N: what".
[[noreturn]] void ThrowLayoutError(int line, const std::string& what);

// Reads a layout description:
//     object Form1: TForm1
//       Caption = 'Zarvento'
//       object GroupA: TGroupBox
//         Left = 0
//       end
//     end
// One property or object per line; texts are UTF-8 in single quotes, '' standing for a quote;
// blank lines and lines starting with '#' are skipped. Names are ASCII letters, digits and '_',
// whatever the locale. Throws EReadError naming the line.
LayoutObject ReadLayout(std::string_view text);
