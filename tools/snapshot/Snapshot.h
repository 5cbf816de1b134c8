// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "vector/TVettore.h"

class TControl;
class TForm1;
class TImage;

// The four input texts of one case, in the order they are typed, and their edits' names.
using SnapshotInputs = std::array<std::string, 4>;
inline constexpr std::array<const char*, 4> kInputNames = {"IntensitaA", "AngoloA", "IntensitaB",
                                                           "AngoloB"};

// Throws ToolError (bad use) naming the first input an edit cannot hold; `where` starts the
// message (the batch line, or nothing).
void CheckInputsFit(const SnapshotInputs& inputs, const std::string& where);

// Where the pictures of one case go (paths as bytes); none where not set.
struct SnapshotPictures {
  std::optional<std::string> plot;    // the plot's bitmap, pixel for pixel
  std::optional<std::string> window;  // the window's client area as shown
};

// The main window built off screen once, as the program builds it at start, and used for case
// after case. Before each case everything a case can change (texts, plot, vectors) is put back
// as it was when built, so every result is the one a freshly started window gives.
class SnapshotWindow {
 public:
  // With `pixels` false the window draws nothing on its plot and swatches: for runs that take
  // no picture, whose texts and errors do not depend on pixels.
  explicit SnapshotWindow(bool pixels = true);
  ~SnapshotWindow();
  SnapshotWindow(const SnapshotWindow&) = delete;
  SnapshotWindow& operator=(const SnapshotWindow&) = delete;

  // Types the four texts (each replaced whole, running the change event once), writes the
  // requested pictures and returns the JSON line, without its line feed: every control's text
  // by name, and the error messages the window would have shown. Throws ToolError naming a
  // picture that cannot be written.
  std::string Take(const SnapshotInputs& inputs, const SnapshotPictures& pictures);

 private:
  struct FreshImage {
    TImage* image;
    TBitmap bitmap;
    TPen pen;
    TBrush brush;
    std::int64_t penX, penY;
  };

  void restoreFreshState();
  std::string json(const std::vector<std::string>& errors) const;

  std::unique_ptr<TForm1> m_form;
  std::vector<std::string> m_creationErrors;
  std::vector<std::pair<TControl*, std::string>> m_freshTexts;
  std::vector<FreshImage> m_freshImages;
  std::array<TVettore, 4> m_freshVectors;
  bool m_shown = false;  // a window picture has been taken since the last restore
};

// Text as a JSON string literal, UTF-8 kept as it is.
std::string JsonString(const std::string& text);
