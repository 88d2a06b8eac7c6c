/*
 * Reads a file in blocks and appends them to what text already holds.
 */
#include "realmode/host/text/whole_file.h"

#include <errno.h>
#include <stdio.h>

bool readWholeFile(const std::string& path, std::string& text) {
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  bool read = ferror(file) == 0;
  // fclose may change errno, so the read's value is kept across it.
  int readError = errno;
  fclose(file);
  errno = readError;
  return read;
}
