#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The four input texts of one case: IntensitaA, AngoloA, IntensitaB, AngoloB.
using SnapshotInputs = std::array<std::string, 4>;

struct SnapshotOutputs {
  std::optional<std::string> plotPng;    // the plot's bitmap, pixel for pixel
  std::optional<std::string> windowPng;  // the window's client area as shown
};

// Builds a fresh main window as the program does at start, types the four texts (each replaced
// whole, running the change event once), writes the requested pictures and returns the JSON
// line: every control's text by name, and the error messages the window would have shown.
// Throws std::runtime_error naming a picture that cannot be written.
std::string TakeSnapshot(const SnapshotInputs& inputs, const SnapshotOutputs& outputs);

// Splits batch input into cases: one a line, exactly four TAB-separated fields (a final CR is
// dropped, a final empty line ignored). Throws std::runtime_error naming the first bad line.
std::vector<SnapshotInputs> ReadBatch(const std::string& text);

// Text as a JSON string literal, UTF-8 kept as it is.
std::string JsonString(const std::string& text);
