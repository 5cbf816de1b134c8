/*
 * Converts text, colours and rectangles between the program's types and Qt's. Text crosses as
 * UTF-8 with its length given, so a NUL inside does not cut it short.
 */
#pragma once

// Conversions between the program's types and Qt's, one line each.

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/graphics/TRect.h"

inline QString toQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) {
  return text.toUtf8().toStdString();
}
// $00BBGGRR to Qt's colour.
inline QColor toQtColor(std::uint32_t rgb) {
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}
inline std::uint32_t fromQtColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}
// Right and Bottom are exclusive: Left 10 and Right 30 give a width of 20.
inline QRect toQt(const TRect& r) {
  return QRect(static_cast<int>(r.Left), static_cast<int>(r.Top),
               static_cast<int>(r.Right - r.Left), static_cast<int>(r.Bottom - r.Top));
}
