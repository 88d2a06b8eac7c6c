// Writing every byte of a buffer to a descriptor: a partial write goes on with the rest and an
// interrupted one is tried again. Only write() is called, so a signal handler may use it.
#pragma once

#include <stddef.h>

// 0 when every byte is written, else the errno of the write that failed (ENOSPC for a write
// that took nothing).
int writeAll(int fd, const char* bytes, size_t length);
