// For tests and benchmarks: a pseudo-terminal of a given size with the terminal front end on
// its slave side; the master side's bytes are what a real terminal would receive, and bytes
// written to it arrive as typed keys. The locale is the terminal's (LC_ALL for the process).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "realmode/host/frontends/terminal_frontend.h"

class PtyTerminal {
 public:
  PtyTerminal(int rows, int columns, const char* locale = "C.UTF-8") {
    setenv("LC_ALL", locale, 1);
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      perror("openpty");
      exit(1);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slaveIn_ = fdopen(dup(slave_), "r");
    slaveOut_ = fdopen(dup(slave_), "w");
    std::string error;
    if (!frontend.open(slaveIn_, slaveOut_, "xterm", error)) {
      fprintf(stderr, "terminal: %s\n", error.c_str());
      exit(1);
    }
  }
  ~PtyTerminal() {
    frontend.close();
    drain();
    fclose(slaveIn_);
    fclose(slaveOut_);
    close(slave_);
    close(master_);
  }

  // Bytes that arrived at the master since the last call.
  size_t drain() {
    size_t total = 0;
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) total += static_cast<size_t>(n);
    return total;
  }

  // Bytes as the terminal would send them for typed keys.
  void type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      perror("pseudo-terminal");
  }

  // Waits until `count` typed bytes wait unread on the front end's side, where they arrive a
  // moment after they are written; false if they never do. The limit only ends a test on a
  // terminal that never delivers.
  bool awaitTyped(size_t count) {
    for (int waitedMs = 0; waitedMs < outputLimitMs; ++waitedMs) {
      int waiting = 0;
      if (ioctl(slave_, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= count)
        return true;
      usleep(1000);
    }
    return false;
  }

  // The terminal closes, as when its window is closed: the front end's side hangs up.
  void hangUp() {
    close(master_);
    master_ = -1;
  }

  // Everything that the front end has sent so far: a marker written after it on the same
  // terminal arrives after it. The limit only ends a test on a terminal that never delivers.
  std::string output() {
    static const std::string marker = "[end of output]";
    if (::write(slave_, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size()))
      perror("pseudo-terminal");
    std::string bytes;
    char buffer[4096];
    pollfd readable{master_, POLLIN, 0};
    while (!endsWith(bytes, marker) && poll(&readable, 1, outputLimitMs) > 0) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
    }
    if (!endsWith(bytes, marker)) {
      fprintf(stderr, "terminal: the output never ended\n");
      return bytes;
    }
    return bytes.substr(0, bytes.size() - marker.size());
  }

  TerminalFrontend frontend;

 private:
  static constexpr int outputLimitMs = 30000;

  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  int master_ = -1;
  int slave_ = -1;
  FILE* slaveIn_ = nullptr;
  FILE* slaveOut_ = nullptr;
};
