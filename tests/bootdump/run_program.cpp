/*
 * Starts a command in a forked child with its standard streams redirected, waits for it with a
 * time limit, and turns its wait status into a ProgramRun. Errors, and output when collected, go
 * to temporary files and not pipes, so the child cannot block on a full pipe while the parent only
 * waits. Those files are read and unlinked once the wait is over.
 */
#include "tests/bootdump/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

ProgramRun waitForProgram(pid_t pid, int timeoutMs) {
  ProgramRun run;
  ChildEnd end = waitForChild(pid, std::chrono::milliseconds(timeoutMs));
  if (end.timedOut) {
    run.hung = true;
    return run;
  }
  run.exited = WIFEXITED(end.status);
  run.exitStatus = run.exited ? WEXITSTATUS(end.status) : -1;
  run.signal = WIFSIGNALED(end.status) ? WTERMSIG(end.status) : 0;
  return run;
}

ProgramRun runProgram(const ProgramLaunch& launch) {
  char outTemplate[] = "/tmp/run_program_out.XXXXXX";
  char errTemplate[] = "/tmp/run_program_err.XXXXXX";
  int outFd = -1;
  if (launch.output == Output::collected) outFd = mkstemp(outTemplate);
  if (launch.output == Output::file) outFd = open(launch.outputPath.c_str(), O_WRONLY | O_CLOEXEC);
  if (launch.output == Output::brokenPipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      // With no reader left, a write by the program raises SIGPIPE, or fails with EPIPE if that
      // signal is ignored.
      close(ends[0]);
      outFd = ends[1];
    }
  }
  int errFd = mkstemp(errTemplate);

  std::vector<char*> argv;
  for (const std::string& word : launch.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    if (launch.input == Input::closed) {
      close(STDIN_FILENO);
    } else {
      int in = open(launch.inputPath.c_str(), O_RDONLY);
      dup2(in, STDIN_FILENO);
      if (in != STDIN_FILENO) close(in);
    }
    if (launch.output == Output::closed)
      close(STDOUT_FILENO);
    else
      dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // Ignored signals stay ignored across execv, so the program starts with them that way.
    for (int signal : launch.ignoredSignals) ::signal(signal, SIG_IGN);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
  }
  ProgramRun run = waitForProgram(pid, launch.timeoutMs);
  if (outFd >= 0) close(outFd);
  close(errFd);
  if (launch.output == Output::collected) {
    run.out = readWholeFile(outTemplate);
    unlink(outTemplate);
  }
  run.err = readWholeFile(errTemplate);
  unlink(errTemplate);
  return run;
}
