// Runs a program to its end with its standard input and output on files, under a time limit
// and a limit on the size of the files it writes, so that a test never hangs or fills the disk.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

struct ProcessLimits {
  std::chrono::milliseconds time{30000};
  long long fileBytes = 16 << 20;
};

struct ProcessResult {
  bool finished = false;  // false: killed at the time limit, or killed by a signal
  int exitStatus = -1;    // when finished
};

// argv[0] is the program's path. Every "NAME=VALUE" of environment is added to this process's
// environment for the child. The child's standard error goes where its standard output goes.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ProcessLimits& limits = {});

void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh, empty folder under the system's temporary folder, removed with its contents when
// this object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
