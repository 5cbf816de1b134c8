// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ResultTexts.h"

#include <cstddef>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "window/Texts.h"

namespace {

// Turns the value of one update cycle into the texts shown, spoken and copied. CaptionsOf formats
// the numbers for the window's labels and edits, and PlotDescription and PresentationText build on
// the same captions, so that they agree with the window. Both copied forms come from the rows of
// copiedRows and differ only in how they join, escape and localise the fields. Nothing is stored
// between calls: each text depends on its arguments and the fixed words of Texts.
constexpr const char* kScalarPrefix = "a Scalar b = ";

// "Vettore (a+b), rosso: intensità 188, angolo 35, Vsx = 154, Vsy = 107. "
std::string vectorSentence(const WindowNames& names, std::size_t vector,
                           const std::string& magnitude, const std::string& angle,
                           const std::string& x, const std::string& y) {
  using namespace Texts;
  // The index means the same in both arrays: 0 for a, 1 for b, 2 for a+b, 3 for a-b. The blank at
  // the end separates this sentence from the next.
  return names.groups[vector] + ", " + kColourWords[vector] + ": " + kMagnitude + magnitude + ", " +
         kAngle + angle + ", " + x + ", " + y + ". ";
}

// The sum, the difference and the scalar product, as the description tells them.
std::string describeResults(const CycleResults& r, const ResultCaptions& c,
                            const WindowNames& names) {
  return vectorSentence(names, 2, c.sumMagnitude, c.sumAngle, c.vsx, c.vsy) +
         vectorSentence(names, 3, c.differenceMagnitude, c.differenceAngle, c.vdx, c.vdy) +
         ScalarCaption(r.scalarProduct) + ".";
}

// Reads the source once, character by character, so the ampersands it writes are not escaped
// again. Bytes of multi-byte UTF-8 characters match none of the cases and pass through unchanged.
std::string escapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The fields of the copied results, a row a line.
std::vector<std::vector<std::string>> copiedRows(const CycleResults& r, const WindowNames& names) {
  const std::array<std::string, 4>& in = r.inputs;
  // Rows differ in length: five fields each, but two for the scalar product. That row must stay
  // last, because CopiedHtml finds the number to localise by its position.
  return {{"", names.magnitude, names.angle, "x", "y"},
          {"a", in[0], in[1], IntToStr(r.a.x), IntToStr(r.a.y)},
          {"b", in[2], in[3], IntToStr(r.b.x), IntToStr(r.b.y)},
          {"a+b", IntToStr(r.sum.magnitude), IntToStr(r.sum.angle), IntToStr(r.sum.components.x),
           IntToStr(r.sum.components.y)},
          {"a-b", IntToStr(r.difference.magnitude), IntToStr(r.difference.angle),
           IntToStr(r.difference.components.x), IntToStr(r.difference.components.y)},
          {"a Scalar b", ScalarText(r.scalarProduct)}};
}

}  // namespace

// The values are matched to the members of ResultCaptions by position alone. All are strings, so a
// changed order would still compile and put numbers under the wrong labels; keep both lists in
// step.
ResultCaptions CaptionsOf(const CycleResults& r) {
  return {"V1x = " + IntToStr(r.a.x),
          "V1y = " + IntToStr(r.a.y),
          "V2x = " + IntToStr(r.b.x),
          "V2y = " + IntToStr(r.b.y),
          "Vsx = " + IntToStr(r.sum.components.x),
          "Vsy = " + IntToStr(r.sum.components.y),
          "Vdx = " + IntToStr(r.difference.components.x),
          "Vdy = " + IntToStr(r.difference.components.y),
          IntToStr(r.sum.magnitude),
          IntToStr(r.sum.angle),
          IntToStr(r.difference.magnitude),
          IntToStr(r.difference.angle)};
}

// Keeps the leading blanks of the fixed-width field: 7354.03 has 7 characters and gets 3 blanks to
// fill 10.
std::string ScalarCaption(Extended value) {
  return kScalarPrefix + FormatFixed(value);
}

std::string ScalarText(Extended value) {
  const std::string field = FormatFixed(value);
  // A number that fills its field has no leading blank and is returned whole. The field must hold
  // some other character than blanks, since substr throws when the search finds none.
  return field.substr(field.find_first_not_of(' '));
}

// Meant only for a cycle that stopped: any stage but VectorA counts as b, and any stop but
// EmptyField as an invalid number.
std::string StopReason(const CycleResults& r, const WindowNames& names) {
  const std::size_t vector = r.stage == CycleStage::VectorA ? 0 : 1;
  return Texts::kStopped + names.groups[vector] +
         (r.stop == CycleStop::EmptyField ? Texts::kHasEmptyField : Texts::kNotValid);
}

std::string PlotDescription(const CycleResults& r, const WindowNames& names) {
  using namespace Texts;
  const ResultCaptions c = CaptionsOf(r);
  if (r.stage == CycleStage::Complete) {
    // The magnitudes and angles of a and b are the texts as typed; only their components come from
    // the calculation.
    return vectorSentence(names, 0, r.inputs[0], r.inputs[1], c.v1x, c.v1y) +
           vectorSentence(names, 1, r.inputs[2], r.inputs[3], c.v2x, c.v2y) +
           describeResults(r, c, names);
  }
  // Follows how far TForm1::runCycle got. At VectorB the axes and a were already drawn. At VectorA
  // an empty field returns before the plot is cleared, while a failed conversion comes after the
  // axes.
  const char* plot = r.stage == CycleStage::VectorB    ? kPlotAxesAndA
                     : r.stop == CycleStop::EmptyField ? kPlotUnchanged
                                                       : kPlotAxesOnly;
  // The sum, difference and scalar product in r are still those of the earlier calculation. The
  // sentences for a and b are left out, as the inputs no longer belong to those results.
  return StopReason(r, names) + kPlotIs + plot + kPreviousResults + describeResults(r, c, names);
}

std::string CopiedText(const CycleResults& r, const WindowNames& names) {
  std::string text;
  for (const std::vector<std::string>& row : copiedRows(r, names)) {
    // The tab goes before each field but the first, so no line ends in one.
    for (std::size_t c = 0; c < row.size(); ++c) text += (c == 0 ? "" : "\t") + row[c];
    text += '\n';
  }
  return text;
}

std::string CopiedHtml(const CycleResults& r, const WindowNames& names,
                       const std::string& decimalPoint) {
  // Each field as a cell. The scalar product, on the last row, is the one number with a
  // fraction: its decimal point becomes the locale's, so that a spreadsheet in that locale reads
  // it as a number. The inputs stay exactly as typed.
  const std::vector<std::vector<std::string>> rows = copiedRows(r, names);
  std::string html = "<table>\n";
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const char* open = row == 0 ? "<th>" : "<td>";
    const char* close = row == 0 ? "</th>" : "</td>";
    html += "<tr>";
    for (std::size_t c = 0; c < rows[row].size(); ++c) {
      std::string field = rows[row][c];
      const std::size_t point = field.find('.');
      // Skips the row's name in column 0 and changes only the first point: with "," as the
      // separator, "7354.03" becomes "7354,03".
      if (row + 1 == rows.size() && c > 0 && point != std::string::npos)
        field.replace(point, 1, decimalPoint);  // a separator of any length (two bytes in Pashto)
      // Escaping comes after the replacement, so that a separator such as an apostrophe is escaped
      // as well.
      html += open + escapeHtml(field) + close;
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

// The lines for a and b show the inputs as typed, for example "a: 120, 30°". After a stopped cycle
// they are already the new ones, while the lines below keep the results of the earlier
// calculation.
std::string PresentationText(const CycleResults& r) {
  auto line = [](const char* name, const std::string& magnitude, const std::string& angle) {
    return name + magnitude + ", " + angle + "\u00B0\n";
  };
  const ResultCaptions c = CaptionsOf(r);
  // The fixed-width field's blanks are no use in a large type.
  return line("a: ", r.inputs[0], r.inputs[1]) + line("b: ", r.inputs[2], r.inputs[3]) +
         line(Texts::kSumName, c.sumMagnitude, c.sumAngle) +
         line(Texts::kDifferenceName, c.differenceMagnitude, c.differenceAngle) + kScalarPrefix +
         ScalarText(r.scalarProduct);
}
