// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: one application on Qt's offscreen platform (unless the
// environment names another) for every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/controls/TApplication.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
