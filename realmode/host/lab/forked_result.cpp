/*
 * Runs work in a forked child and gathers its bytes through a pipe until the child closes it.
 */
#include "realmode/host/lab/forked_result.h"

#include <errno.h>
#include <sys/wait.h>
#include <unistd.h>

bool startForked(const std::function<int(int resultPipe)>& work, ForkedResult& child) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    // The closes may overwrite errno, which the caller reads.
    const int forkError = errno;
    close(ends[0]);
    close(ends[1]);
    errno = forkError;
    return false;
  }
  if (pid == 0) {
    close(ends[0]);
    // _exit keeps the child from flushing stdio buffers copied from the parent.
    _exit(work(ends[1]));
  }
  // While the parent held this end open, its reads would never meet the pipe's end.
  close(ends[1]);
  child = ForkedResult{pid, ends[0], {}};
  return true;
}

bool readForked(ForkedResult& child) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(child.pipe, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    child.bytes.append(buffer, static_cast<size_t>(n));
    return false;
  }
}

int finishForked(ForkedResult& child) {
  // Drained before waiting, since a child blocked on a full pipe would never exit.
  while (!readForked(child)) {
  }
  close(child.pipe);
  child.pipe = -1;
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
