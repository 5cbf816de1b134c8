// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "platform/rtl/Math.h"
#include "window/CycleResults.h"

// Everything the window writes or says about its results, written from the cycle's value.

// The window's own names these texts use, as its stored layout gives them.
struct WindowNames {
  std::array<std::string, 4> groups;  // the groups of a, b, a + b and a - b: "Vettore a", ...
  std::string magnitude;              // the inputs' columns: "Intensità"
  std::string angle;                  // "Angolo"
};

// The result labels' captions and the result edits' texts.
struct ResultCaptions {
  std::string v1x, v1y, v2x, v2y;  // Label9 to Label12: "V1x = 112"
  std::string vsx, vsy, vdx, vdy;  // Label13 to Label16
  std::string sumMagnitude, sumAngle, differenceMagnitude, differenceAngle;
};
ResultCaptions CaptionsOf(const CycleResults& results);
// Label17's caption: "a Scalar b =    7354.03", the value in a field of 10 characters.
std::string ScalarCaption(Extended value);

// The scalar product in fixed notation, without the blanks of its field: "7354.03".
std::string ScalarText(Extended value);

// "Calcolo interrotto: Vettore a ha un campo vuoto", for a cycle that stopped.
std::string StopReason(const CycleResults& results, const WindowNames& names);

// The plot's description for screen readers: every vector with its colour, magnitude, angle and
// components, then the scalar product; for a cycle that stopped, why, what the plot shows, and
// the results kept from the calculation before.
std::string PlotDescription(const CycleResults& results, const WindowNames& names);

// Copy Results: the inputs and every result as the window shows them, a header, one vector a
// line, then the scalar product; fields separated by tabs, each line ending in a newline.
std::string CopiedText(const CycleResults& results, const WindowNames& names);
// The same fields as an HTML table, the first line as header cells, every text escaped; the
// scalar product has `decimalPoint`, the locale's separator whole, in place of its ".".
std::string CopiedHtml(const CycleResults& results, const WindowNames& names,
                       const std::string& decimalPoint);

// The presentation's text: one vector a line, then the scalar product.
std::string PresentationText(const CycleResults& results);
