// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ChangeSummary.h"

#include <algorithm>
#include <cstddef>

#include "window/Texts.h"

std::string ChangeSummary::Take(const CycleResults& results) {
  if (results.stage != CycleStage::Complete) {
    std::string stop = StopReason(results, m_names);
    if (stop == m_toldStop) return {};
    m_toldStop = stop;
    return stop;
  }
  // Once the calculation runs again after a stop, every result is told anew.
  if (!m_toldStop.empty()) m_toldResults = {};
  m_toldStop.clear();
  // The scalar product as it is said in Italian: the number alone, with a decimal comma.
  std::string scalar = ScalarText(results.scalarProduct);
  std::replace(scalar.begin(), scalar.end(), '.', ',');
  const ResultCaptions c = CaptionsOf(results);
  const std::array<std::string, 3> told = {
      Texts::kSumName + c.sumMagnitude + ", " + c.sumAngle + Texts::kDegrees,
      Texts::kDifferenceName + c.differenceMagnitude + ", " + c.differenceAngle + Texts::kDegrees,
      Texts::kScalarProduct + scalar};
  std::string summary;
  for (std::size_t i = 0; i < told.size(); ++i) {
    if (told[i] == m_toldResults[i]) continue;
    summary += (summary.empty() ? "" : "; ") + told[i];
    m_toldResults[i] = told[i];
  }
  return summary;
}
