/*
 * Runs a child program with files as its standard streams, and offers the file and folder helpers
 * that go with it. The parent prepares the argument and environment arrays, forks and waits; the
 * child redirects its streams, limits its file size and replaces itself by execve. A failure in
 * the child before that comes back as exit status 127.
 */
#include "tests/dos/process_runner.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace {
// _exit leaves out the exit handlers and stream buffers that the child copied from the parent.
[[noreturn]] void failInChild(const char* what) {
  perror(what);
  _exit(127);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(char* const* argv, char* const* envp,
                            const std::filesystem::path& input, const std::filesystem::path& output,
                            long long fileBytes) {
  int in = open(input.c_str(), O_RDONLY);
  int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) failInChild("open");
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) failInChild("dup2");
  // The limit survives execve; a write past it raises SIGXFSZ, which by default kills the program,
  // so the run counts as not finished.
  rlimit size{static_cast<rlim_t>(fileBytes), static_cast<rlim_t>(fileBytes)};
  if (setrlimit(RLIMIT_FSIZE, &size) != 0) failInChild("setrlimit");
  execve(argv[0], argv, envp);
  failInChild(argv[0]);
}
}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ProcessLimits& limits) {
  // Both arrays are built before the fork because the child must not allocate. They borrow the
  // callers' strings and end with the null pointer that execve needs.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;  // the settings first: a name's first entry is the one that counts
  for (const std::string& setting : environment) envp.push_back(const_cast<char*>(setting.c_str()));
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) execChild(args.data(), envp.data(), input, output, limits.fileBytes);

  ChildEnd end = waitForChild(child, limits.time);
  if (end.timedOut || !WIFEXITED(end.status)) return ProcessResult{};
  return ProcessResult{true, WEXITSTATUS(end.status)};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "dos-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
