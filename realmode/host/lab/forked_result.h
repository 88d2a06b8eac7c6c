// Work done in a child process of its own, its result coming back through a pipe as bytes: the
// lab's runs keep the program's state in static storage, so two of them cannot share a process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct ForkedResult {
  pid_t pid = -1;
  int pipe = -1;      // the reading end
  std::string bytes;  // what the child has written so far
};

// Starts `work` in a child, which writes its result on the descriptor it is given and returns
// its exit status. False, with errno set and nothing started, when no pipe or process could be
// made.
bool startForked(const std::function<int(int resultPipe)>& work, ForkedResult& child);

// Reads what the child has written, one read; true once its pipe has closed.
bool readForked(ForkedResult& child);

// The rest of what the child writes, then its end: its exit status, -1 when it did not exit.
int finishForked(ForkedResult& child);
