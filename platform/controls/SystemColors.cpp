// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/SystemColors.h"

// Button face #efefef, white boxes, black text; a frame's line is the face darkened by 130 %.
std::uint32_t LightSystemColor(int index) {
  switch (index) {
    case kSystemWindow:
      return 0xFFFFFF;
    case kSystemWindowText:
      return 0x000000;
    case kSystemInactiveBorder:
      return 0xB7B7B7;
    default:
      return 0xEFEFEF;
  }
}
