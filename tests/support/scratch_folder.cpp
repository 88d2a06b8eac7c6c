/*
 * Prepares what a test needs on disk and starts programs on it. A file-to-file run only fills in a
 * launch request and hands it to launchProgram, while a scratch folder's life is tied to the
 * object that made it.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

ProgramRun runFileToFile(const std::vector<std::string>& command,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const std::vector<std::string>& environment) {
  ProgramLaunch launch;
  launch.command = command;
  launch.environment = environment;
  launch.inputPath = input;
  launch.output = Output::file;
  launch.outputPath = output;
  launch.errors = Errors::withOutput;
  launch.timeLimit = std::chrono::seconds(30);
  launch.fileBytes = 16 << 20;
  return launchProgram(launch);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ScratchFolder::ScratchFolder(const std::string& name) {
  // mkdtemp replaces the six X's in place, so the pattern afterwards holds the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // A moved-from object has an empty path and owns no folder.
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
