#include "tests/bootdump/run_program.h"

#include <fcntl.h>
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
  int outFd = launch.outputPath.empty() ? mkstemp(outTemplate)
                                        : open(launch.outputPath.c_str(), O_WRONLY | O_CLOEXEC);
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
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun run = waitForProgram(pid, launch.timeoutMs);
  close(outFd);
  close(errFd);
  if (launch.outputPath.empty()) {
    run.out = readWholeFile(outTemplate);
    unlink(outTemplate);
  }
  run.err = readWholeFile(errTemplate);
  unlink(errTemplate);
  return run;
}
