// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program with a window can do: one label and one line edit, shown.
// Start-up time and memory of the program are measured against this (bench/startup.py).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  QLabel label(QStringLiteral("Intensità"), &window);
  QLineEdit edit(QStringLiteral("120"), &window);
  label.setGeometry(8, 8, 120, 16);
  edit.setGeometry(8, 28, 120, 21);
  window.resize(200, 60);
  window.show();
  return QApplication::exec();
}
