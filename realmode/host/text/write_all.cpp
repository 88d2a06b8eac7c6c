/*
 * Repeats write() until the buffer is used up or an error ends it.
 */
#include "realmode/host/text/write_all.h"

#include <errno.h>
#include <unistd.h>

int writeAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // Trying again after zero bytes could loop without end.
    if (written == 0) return ENOSPC;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return 0;
}
