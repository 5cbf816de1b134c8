// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/rtl/Math.h"
#include "vector/TVettore.h"
#include "vector/VectorOperations.h"

// How far an update cycle got.
enum class CycleStage {
  VectorA,   // stopped at a's texts; nothing drawn but, when they were not empty, the axes
  VectorB,   // a drawn, stopped at b's texts
  Complete,  // every result computed and drawn
};

// Why a cycle stopped before it was complete.
enum class CycleStop {
  None,          // it did not stop
  EmptyField,    // the stage's vector has an empty text
  NotAnInteger,  // one of its texts is not a whole number the conversion takes
};

// A result vector as the window shows it: magnitude, angle, and the components recomputed from
// those two.
struct ResultVector {
  std::int32_t magnitude = 0;
  std::int32_t angle = 0;
  TComponenti components;
};

// What the update cycle gives, as one value: the texts it read, where it stopped, and the
// results the window shows. The labels, the result edits, the spoken summary, the copied
// results, the plot's description and the presentation are all written from it.
struct CycleResults {
  // The four inputs' texts as the cycle read them: a's magnitude and angle, then b's.
  std::array<std::string, 4> inputs;
  CycleStage stage = CycleStage::VectorA;
  CycleStop stop = CycleStop::EmptyField;
  // The results shown: those of the last complete calculation, which a cycle that stops keeps.
  WholeComponents a;  // a's components, truncated whole
  WholeComponents b;
  ResultVector sum;
  ResultVector difference;
  Extended scalarProduct = 0;
};
