#include "tests/bootdump/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun waitForProgram(pid_t pid, int timeoutMs) {
  ProgramRun run;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.hung = true;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.exited = WIFEXITED(status);
  run.exitStatus = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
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
