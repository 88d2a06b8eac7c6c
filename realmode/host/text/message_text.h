// Messages for people: a printf format and its values as a string, for a translated message
// whose translation may put the values elsewhere in its sentence (%1$s, %2$s, ...); and the
// columns a UTF-8 text takes, one a character, for the help's and the panel's layout, and its
// words wrapped in lines of a width.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A figure with its sign to `decimals` places; one that rounds to zero has none: "+4", "-0.3",
// "0" for -0.2 (never "-0", which reads as a fall).
std::string signedFigure(double value, int decimals);

// A number in its shortest form, as %g writes it: "0.02", "60", "1.5".
std::string shortestNumber(double value);

size_t textColumns(const std::string& text);
// The text cut to at most `columns` columns (never inside a character), then filled with
// blanks to exactly that many.
std::string fittedToColumns(const std::string& text, size_t columns);
// The words of text (split at blanks) in lines of at most `columns` columns, one blank between
// words; a word wider than that stands on a line of its own.
std::vector<std::string> wrappedWords(const std::string& text, size_t columns);
// The text with each of its lines wider than `columns` wrapped as wrappedWords does; the lines
// that fit stay as they are, their runs of blanks too (a table's line keeps its columns).
std::string wrappedLongLines(const std::string& text, size_t columns);
