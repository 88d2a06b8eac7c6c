/*
 * Runs a program as a child process with the streams, ignored signals and limits a ProgramLaunch
 * asks for, and returns how it ended and what it wrote. launchProgram opens the outputs and builds
 * argv and envp before the fork; execChild then wires the descriptors and becomes the program,
 * while the parent waits in waitForProgram, which turns the wait status into a ProgramRun.
 */
#include "tests/support/program_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {
// _exit, not exit: the child must not flush stdio buffers or run exit handlers copied from the
// parent. The caller sees status 127, as a shell gives for a command it cannot find.
[[noreturn]] void failInChild(const char* what) {
  perror(what);
  _exit(127);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const ProgramLaunch& launch, char* const* argv, char* const* envp,
                            int outFd, int errFd) {
  if (launch.input == Input::closed) {
    close(STDIN_FILENO);
  } else {
    int in = open(launch.inputPath.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0) failInChild(launch.inputPath.c_str());
    // Where the parent had no stdin, open itself can return descriptor 0 and dup2 changes nothing;
    // closing it would then take the input away.
    if (in != STDIN_FILENO) close(in);
  }
  if (launch.output == Output::closed)
    close(STDOUT_FILENO);
  else if (dup2(outFd, STDOUT_FILENO) < 0)
    failInChild("dup2");
  // Comes after stdout is in place, because withOutput copies it.
  if (dup2(launch.errors == Errors::withOutput ? STDOUT_FILENO : errFd, STDERR_FILENO) < 0)
    failInChild("dup2");
  // An ignored signal stays ignored across execve, where a handler would be reset.
  for (int signal : launch.ignoredSignals) ::signal(signal, SIG_IGN);
  if (launch.fileBytes > 0) {
    rlimit size{static_cast<rlim_t>(launch.fileBytes), static_cast<rlim_t>(launch.fileBytes)};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) failInChild("setrlimit");
  }
  if (launch.memoryBytes > 0) {
    rlimit space{static_cast<rlim_t>(launch.memoryBytes), static_cast<rlim_t>(launch.memoryBytes)};
    if (setrlimit(RLIMIT_AS, &space) != 0) failInChild("setrlimit");
  }
  execve(argv[0], argv, envp);
  failInChild(argv[0]);
}

int outputFd(const ProgramLaunch& launch, char* collected) {
  switch (launch.output) {
    case Output::collected:
      // mkstemp writes the chosen name over the X's in collected, which is how launchProgram knows
      // what to read and unlink.
      return mkstemp(collected);
    case Output::file:
      return open(launch.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    case Output::brokenPipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return -1;
      // With the read end gone, a write gets SIGPIPE, or EPIPE if that signal is ignored.
      close(ends[0]);
      return ends[1];
    }
    case Output::closed:
      break;
  }
  return -1;
}
}  // namespace

ProgramRun waitForProgram(pid_t pid, std::chrono::milliseconds limit) {
  ProgramRun run;
  ChildEnd end = waitForChild(pid, limit);
  if (end.timedOut) {
    run.hung = true;
    return run;
  }
  run.exited = WIFEXITED(end.status);
  run.exitStatus = run.exited ? WEXITSTATUS(end.status) : -1;
  run.signal = WIFSIGNALED(end.status) ? WTERMSIG(end.status) : 0;
  return run;
}

ProgramRun launchProgram(const ProgramLaunch& launch) {
  char outTemplate[] = "/tmp/program_launch_out.XXXXXX";
  char errTemplate[] = "/tmp/program_launch_err.XXXXXX";
  int outFd = outputFd(launch, outTemplate);
  if (launch.output != Output::closed && outFd < 0)
    throw std::runtime_error("cannot open the output of " + launch.command.at(0));
  int errFd = launch.errors == Errors::collected ? mkstemp(errTemplate) : -1;

  std::vector<char*> argv;
  for (const std::string& word : launch.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;  // the settings first: a name's first entry is the one that counts
  for (const std::string& setting : launch.environment)
    envp.push_back(const_cast<char*>(setting.c_str()));
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) execChild(launch, argv.data(), envp.data(), outFd, errFd);
  // Collected output goes to files, not pipes, so the child cannot block on a full pipe while the
  // parent only waits here.
  ProgramRun run = waitForProgram(pid, launch.timeLimit);
  if (outFd >= 0) close(outFd);
  if (errFd >= 0) close(errFd);
  if (launch.output == Output::collected) {
    run.out = readWholeFile(outTemplate);
    unlink(outTemplate);
  }
  if (launch.errors == Errors::collected) {
    run.err = readWholeFile(errTemplate);
    unlink(errTemplate);
  }
  return run;
}
