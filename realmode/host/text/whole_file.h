// Reading the whole of a file into a string, through stdio: iostreams would bring the locale's
// facets into the web page's download.
#pragma once

#include <string>

// False with errno set when the file cannot be read; text then holds what was read.
bool readWholeFile(const std::string& path, std::string& text);
