// Messages for people: a printf format and its values as a string, for a translated message
// whose translation may put the values elsewhere in its sentence (%1$s, %2$s, ...); and the
// columns a UTF-8 text takes, one a character, for the help's and the panel's layout.
#pragma once

#include <stddef.h>

#include <string>

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

size_t textColumns(const std::string& text);
// The text cut to at most `columns` columns (never inside a character), then filled with
// blanks to exactly that many.
std::string fittedToColumns(const std::string& text, size_t columns);
