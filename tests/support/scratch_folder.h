// The files of a test: a folder of its own, removed with what the test wrote there, whole
// files written at once, and a program run from file to file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_launch.h"

void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A program run from file to file: standard input from `input`, standard output and errors
// together into `output`, at most 30 s and files of 16 MiB, so that a test never hangs or
// fills the disk.
ProgramRun runFileToFile(const std::vector<std::string>& command,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const std::vector<std::string>& environment = {});

// A fresh, empty folder under the system's temporary folder, named after what it is for and
// readable by its owner only, removed with its contents when this object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name = "test");
  ~ScratchFolder();
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
