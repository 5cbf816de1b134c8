// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The rules about texts that every backend follows, whatever its toolkit stores texts as.

// The characters of a UTF-8 text; each byte of a malformed sequence is one U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

// The text's length in UTF-16 code units, as the toolkits count an edit's capacity.
std::size_t Utf16Length(const std::string& text);
// The longest start of the text, in whole characters, of at most `units` UTF-16 code units.
std::string CutToUtf16Units(const std::string& text, std::size_t units);

// The text in lower case, character by character (Unicode's simple mapping).
std::string LowerCase(const std::string& text);

// The extent of lines separated by "\n": the widest line's advance (`measureLine`), and
// `lineHeight` for each line.
int WidestLine(const std::string& text, const std::function<int(const std::string&)>& measureLine);
int LineCount(const std::string& text);

// A label's place, for finding the room its caption has.
struct LabelBox {
  int left;
  int top;
  int width;
  int height;
};

// Pixels from the label's left edge to the nearest of `others` that starts further right on the
// same line (overlapping it vertically), or to the parent's right edge.
int RoomToTheRight(const LabelBox& label, const std::vector<LabelBox>& others, int parentWidth);

// A caption as a label shows it in `room` pixels: whole where its advance fits, else the
// longest start (whole characters) that with an ellipsis fits; `measure` gives the advance of
// a text in the label's font. An empty caption measures as one space.
struct FittedCaption {
  std::string shown;
  int width;
  bool cut;
};
FittedCaption FitCaption(const std::string& caption, int room,
                         const std::function<int(const std::string&)>& measure);
