// A text cut into its lines, its fields or its words, as getline and >> cut it, without
// iostreams: they would bring the locale's facets into the web page's download; and a piece
// without the blanks around it.
#pragma once

#include <string>
#include <vector>

// The pieces between the separators; nothing after a last separator.
std::vector<std::string> piecesOf(const std::string& text, char separator);

// The words between runs of blanks (spaces, tabs, line ends).
std::vector<std::string> wordsOf(const std::string& text);

// Without the spaces, tabs and carriage returns at either end.
std::string trimmed(const std::string& text);
