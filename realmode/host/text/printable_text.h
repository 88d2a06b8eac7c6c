// Text from outside (a path, an argument) made safe to show in a one-line message: a control
// character, an invalid UTF-8 byte or a backslash cannot reach the terminal raw. The
// characters come out as the shell's $'...' quoting writes them: \e, \n, \r, \t, \\ and \xHH
// for every other byte that is not printable; printable UTF-8 stays as it is.
#pragma once

#include <string>
#include <string_view>

std::string printableText(std::string_view text);
