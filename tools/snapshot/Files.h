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

// Writes a file so that it ends up either complete or as it was: the data goes to a new file
// beside it, which replaces it only once written and closed. A path naming something that is
// not a regular file (a device, a pipe) is written in place. The path is used as the bytes
// given, whatever their encoding. Throws ToolError naming the path.
void WriteFileWhole(const std::string& path, std::string_view data);
