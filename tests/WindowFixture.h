// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/EventBoundary.h"
#include "platform/graphics/TColor.h"
#include "window/TForm1.h"

// A freshly created main window (layout loaded, creation event run) whose error messages are
// collected instead of shown.
class WindowTest : public testing::Test {
 protected:
  // The form is built here, not in the constructor, so collectErrors is already in place when
  // DoCreate runs the creation event.
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->DoCreate();
  }
  void TearDown() override { form.reset(); }

  std::uint32_t plot(int x, int y) const { return form->Anteprima->Bitmap()->Pixel(x, y); }
  std::vector<std::uint32_t> plotPixels() const { return form->Anteprima->Bitmap()->Pixels(); }
  // Counts exact matches: the TColor goes through ColorToRGB first because the bitmap's pixels are
  // plain RGB values.
  std::size_t countInPlot(TColor colour) const {
    std::size_t n = 0;
    for (std::uint32_t p : plotPixels()) n += p == ColorToRGB(colour) ? 1u : 0u;
    return n;
  }
  // Fields change one after another, so a reaction to the first change still sees the other three
  // old values.
  void setInputs(const std::string& ia, const std::string& aa, const std::string& ib,
                 const std::string& ab) {
    form->IntensitaA->ReplaceText(ia);
    form->AngoloA->ReplaceText(aa);
    form->IntensitaB->ReplaceText(ib);
    form->AngoloB->ReplaceText(ab);
  }

  // Declared before the handler that appends to it, so it is destroyed after it.
  std::vector<std::string> errors;
  ScopedExceptionHandler collectErrors{
      [this](const std::exception_ptr& error) { errors.push_back(ExceptionMessage(error)); }};
  std::unique_ptr<TForm1> form;
};
