// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between the program's types and Qt's, one line each.

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/controls/InputEvents.h"
#include "platform/graphics/TRect.h"

// Translates text, colours, rectangles, modifiers and a few navigation keys between the program
// and Qt, holding no state; text is UTF-8 on the program's side and UTF-16 on Qt's.
inline QString toQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) {
  return text.toUtf8().toStdString();
}
// $00BBGGRR to Qt's colour.
inline QColor toQtColor(std::uint32_t rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}
inline std::uint32_t fromQtColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}
// Right and Bottom lie just outside the rectangle: Left 10 and Right 30 make a width of 20, for
// which QRect's own right() answers 29.
inline QRect toQt(const TRect& r) {
  return QRect(static_cast<int>(r.Left), static_cast<int>(r.Top),
               static_cast<int>(r.Right - r.Left), static_cast<int>(r.Bottom - r.Top));
}
inline TShiftState fromQt(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier),
          m.testFlag(Qt::ControlModifier)};
}
inline std::uint16_t virtualKeyFromQt(int key) {
  switch (key) {
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      // Zero means the key has no counterpart here; LineEditWidget then skips onKey and treats the
      // key as ordinary input.
      return 0;
  }
}
