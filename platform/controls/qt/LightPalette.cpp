// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/LightPalette.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QTimer>

#include "platform/controls/SystemColors.h"
#include "platform/controls/qt/QtConvert.h"

namespace {

// The widget classes for which a platform theme may set a palette that wins over the
// application's (Qt's list of themed widget palettes).
constexpr const char* kThemedClasses[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox",
    "QRadioButton",     "QHeaderView",     "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",
    "QGroupBox",        "QMenu",           "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit"};

// The general palette goes first: setting it overrides palettes given to single classes, so the
// other order would lose them.
void applyLightPalette() {
  const QPalette palette = LightPalette();
  QApplication::setPalette(palette);
  for (const char* className : kThemedClasses) QApplication::setPalette(palette, className);
}

// A desktop theme change refills the themed class palettes; put the light one back after it.
class ThemeChangeGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter sits on the application, so one theme change can pass here for many objects;
    // while m_pending is set, later arrivals start no further timer.
    if (event->type() == QEvent::ThemeChange && !m_pending) {
      m_pending = true;
      // A zero timer fires only once control is back in the event loop. Applied at once, the
      // palette could be overwritten as the theme change is still being handled.
      QTimer::singleShot(0, this, [this] {
        m_pending = false;
        applyLightPalette();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_pending = false;
};

}  // namespace

QPalette LightPalette() {
  // Every role of every colour group is set, so nothing is filled in from a desktop theme.
  const auto colour = [](int index) { return toQtColor(LightSystemColor(index)); };
  const QColor face = colour(kSystemButtonFace);
  // These calls scale the HSV value. From a face of #efefef (239), lighter(150) passes the maximum
  // and is held at white; darker(130) gives 239 / 1.3, about 184 (#b8), darker(150) about 159
  // (#9f), and the shadow 159 / 1.35, about 118 (#76).
  const QColor light = face.lighter(150);
  const QColor mid = face.darker(130);
  const QColor dark = face.darker(150);
  const QColor shadow = dark.darker(135);
  const QColor highlight(0x30, 0x8c, 0xc6);
  QColor placeholder(Qt::black);
  placeholder.setAlpha(128);

  // The constructor takes dark before mid, and fills both Window and Button from the one face
  // colour.
  QPalette palette(colour(kSystemWindowText), face, light, dark, mid, colour(kSystemWindowText),
                   colour(kSystemWindow));
  palette.setBrush(QPalette::Midlight, mid.lighter(110));
  palette.setBrush(QPalette::Shadow, shadow);
  palette.setBrush(QPalette::HighlightedText, Qt::white);
  palette.setBrush(QPalette::Highlight, highlight);
  palette.setBrush(QPalette::PlaceholderText, placeholder);
  palette.setBrush(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  palette.setBrush(QPalette::ToolTipText, Qt::black);
  palette.setBrush(QPalette::Link, QColor(0x00, 0x00, 0xff));
  palette.setBrush(QPalette::LinkVisited, QColor(0xff, 0x00, 0xff));
  palette.setBrush(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));

  const QColor disabledText(0xbe, 0xbe, 0xbe);
  // setBrush without a group writes all three groups, so the disabled colours must follow the
  // calls above or be overwritten.
  palette.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
  palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
  palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
  palette.setBrush(QPalette::Disabled, QPalette::Base, face);
  palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(0xd1, 0xd1, 0xd1).darker(110));
  palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
  palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  return palette;
}

void KeepLightPalette() {
  applyLightPalette();
  // The application owns the guard as its parent, so it must exist before this call.
  qApp->installEventFilter(new ThemeChangeGuard(qApp));
}
