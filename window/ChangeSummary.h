// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <utility>

#include "window/CycleResults.h"
#include "window/ResultTexts.h"

// What a screen reader is told when typing pauses: the results that differ from those last
// told ("a+b: 218, 33 gradi; prodotto scalare 9253,82"), or where the calculation stopped, or
// after a stop all the results again.
class ChangeSummary {
 public:
  explicit ChangeSummary(WindowNames names) : m_names(std::move(names)) {}

  // What `results` changed since the last call; empty when there is nothing new to tell.
  std::string Take(const CycleResults& results);

 private:
  WindowNames m_names;
  std::array<std::string, 3> m_toldResults;  // sum, difference, scalar product, as last told
  std::string m_toldStop;                    // where the calculation stopped, as last told
};
