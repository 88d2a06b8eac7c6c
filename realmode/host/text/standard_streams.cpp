/*
 * Fills closed standard descriptors and sends messages to standard error through writeAll. A
 * failed write sets a flag shared by the whole process, which the caller can ask for later.
 */
#include "realmode/host/text/standard_streams.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "realmode/host/text/printable_text.h"
#include "realmode/host/text/write_all.h"

namespace {
// Not cleared again once set, so one lost message counts for the rest of the run.
bool messageLost = false;
}  // namespace

void keepStandardDescriptorsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself, as the lower ones are open by now.
    int spare = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (spare >= 0 && spare != fd) close(spare);
  }
}

bool writeToStandardError(std::string_view bytes) {
  if (writeAll(STDERR_FILENO, bytes.data(), bytes.size()) == 0) return true;
  messageLost = true;
  return false;
}

void reportError(const std::string& message) {
  writeToStandardError(std::string(program_invocation_short_name) + ": " + printableText(message) +
                       "\n");
}

bool aMessageWasLost() { return messageLost; }
