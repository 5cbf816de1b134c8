// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Makes sure descriptors 0, 1 and 2 are open (on /dev/null where they were closed), so that no
// file the tool opens later can take their place. Returns which of them were closed.
struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
};
ClosedStandardStreams OccupyStandardDescriptors();

// Writes all of `data` to standard output at once. Throws ToolError when it cannot.
void WriteStandardOutput(std::string_view data);
