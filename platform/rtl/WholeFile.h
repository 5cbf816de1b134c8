// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Writes a file so that it ends up either complete or as it was, and so that nothing else is
// left in its folder whatever ends the program meanwhile (a signal, a full disk, the folder
// renamed): the data goes to a file without a name in the same folder, which gets a name only
// once complete and at once replaces `path`. Through a symbolic link (or a chain of them) the
// file the link leads to is the one replaced, made if it does not exist yet, and the link stays;
// a loop of links fails as opening would. A path naming something that is not a regular
// file (a device, a pipe) is written in place. The path is used as the bytes given, whatever
// their encoding. Throws EWriteError whose message is the reason alone ("No space left on
// device"); the caller names the file in its own words.
void WriteFileWhole(const std::string& path, std::string_view data);

// Writes all of `data` to the descriptor, going on after short writes and interruptions.
// Returns 0, or the error number of the write that failed.
int WriteAll(int fd, std::string_view data);
