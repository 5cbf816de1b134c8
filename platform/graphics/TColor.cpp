// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/TColor.h"

#include <array>
#include <utility>

namespace {

// Plain colours lose their top byte, while system colours go as an index to one replaceable
// resolver, which is this fixed table until another is set. An index outside the table gives
// black.
std::uint32_t classicSystemColor(int index) {
  // Classic desktop values, $00BBGGRR, indexed as the system colours are numbered.
  static constexpr std::array<std::uint32_t, 31> table = {
      0xC8D0D4, 0x3A6EA5, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
      0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
      0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
      0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF6633, 0xF0F0F0};
  return index >= 0 && index < static_cast<int>(table.size())
             ? table[static_cast<std::size_t>(index)]
             : 0x000000;
}

SystemColorResolver& resolver() {
  // Built on first use, so a resolver can be installed even during static initialisation.
  static SystemColorResolver current = classicSystemColor;
  return current;
}

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
  // The low byte is the index: clBtnFace, $8000000F, asks for 15.
  if (IsSystemColor(color)) return resolver()(static_cast<int>(color & 0xFF)) & 0xFFFFFF;
  return color & 0xFFFFFF;
}

void SetSystemColorResolver(SystemColorResolver replacement) {
  // An empty function would throw when called, so it brings back the classic table instead.
  resolver() = replacement ? std::move(replacement) : SystemColorResolver(classicSystemColor);
}
