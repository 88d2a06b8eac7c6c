// The standard descriptors of a host executable and its messages on standard error.
//
// A descriptor 0, 1 or 2 that the caller left closed would be taken by the first file the
// program opens (a trace, a drive image), and the console text would land in that file. So
// each closed one gets /dev/null opened the other way round: the slot is kept, and reading or
// writing it still fails with EBADF as on a closed descriptor, so that the usual error paths
// report it instead of output vanishing.
#pragma once

#include <string>
#include <string_view>

// To be called first in main, before anything opens a file.
void keepStandardDescriptorsOpen();

// Writes bytes to standard error as they are; false when they could not all be written.
bool writeToStandardError(std::string_view bytes);
// One line on standard error: the program's name, ": ", the message with every character
// that is not printable escaped, a line feed.
void reportError(const std::string& message);
// True once a message could not be written (standard error closed or full): the program then
// ends with a failing status rather than 0.
bool aMessageWasLost();
