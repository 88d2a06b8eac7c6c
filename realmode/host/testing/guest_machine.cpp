/*
 * Starts QEMU as a child process and talks to it over a pair of pipes, which carry the guest's
 * shell, and a socket, which carries QEMU's monitor. A successful boot must come before commands
 * can be answered. What arrives from either side collects in a pending string until a whole answer
 * is there, and bytes beyond it stay for the next call. Reads have deadlines, so a silent guest
 * gives a failed answer rather than a hang. The destructor ends the child, closes the descriptors
 * and removes the temporary folder with the logs and the socket.
 */
#include "realmode/host/testing/guest_machine.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "realmode/host/text/write_all.h"

namespace {
using Clock = std::chrono::steady_clock;
// Counted from just before the fork, and shared by the connection to the monitor and the wait for
// the shell's first line.
constexpr std::chrono::seconds bootLimit{60};
constexpr std::chrono::seconds monitorLimit{10};
constexpr std::chrono::seconds quitLimit{10};
const std::string readyLine = "guest ready\n";

// Waits until fd can be read or the deadline passes.
bool readable(int fd, Clock::time_point deadline) {
  for (;;) {
    // Computed anew on each pass, so that a poll cut short by a signal does not start the whole
    // wait again.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() < 0) return false;
    pollfd one{fd, POLLIN, 0};
    // The cast drops the fraction of a millisecond, so one is added: with 2.7 ms left poll waits 3
    // ms, and with 0.4 ms left it waits 1 ms instead of spinning on a timeout of 0.
    int n = poll(&one, 1, static_cast<int>(left.count()) + 1);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Appends what fd has; false at its end or on an error.
bool readSome(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n;
  do {
    n = read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  // Zero is the end of the stream, which comes when QEMU has exited; callers treat it like an
  // error, since no more can arrive.
  if (n <= 0) return false;
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

bool writeWhole(int fd, const std::string& text) {
  return writeAll(fd, text.data(), text.size()) == 0;
}

// QEMU makes its monitor's socket as it starts: connect once it is there.
int connectMonitor(const std::filesystem::path& socketPath, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and its last byte is left alone, so the path stays terminated. The
  // path that boot builds has 34 characters and fits.
  strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  while (Clock::now() < deadline) {
    // Each attempt takes a new socket, because the state of one whose connect failed is not
    // specified by POSIX.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}
}  // namespace

GuestMachine::~GuestMachine() { stop(); }

// On failure it returns with whatever it had started still in the members; the destructor's stop
// cleans that up.
bool GuestMachine::boot(const GuestSetup& setup, std::string& error) {
  char folderTemplate[] = "/tmp/guest-machine-XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    error = std::string("cannot make a folder for the guest: ") + strerror(errno);
    return false;
  }
  folder_ = folderTemplate;
  // The order of the two -serial options matters: the first is the guest's ttyS0, which the
  // kernel's console uses, and the second is the shell's line on QEMU's standard input and output.
  // With panic=-1 the kernel reboots at once after a panic, and -no-reboot turns that into QEMU's
  // exit, so a crashed guest shows as the end of the pipe and not as a full wait.
  std::vector<std::string> arguments = {
      setup.qemu,
      "-nodefaults",
      "-no-user-config",
      "-display",
      "none",
      "-no-reboot",
      "-accel",
      "tcg",
      "-m",
      "256",
      "-kernel",
      setup.kernel,
      "-initrd",
      setup.initramfs,
      "-append",
      "console=ttyS0 quiet panic=-1",
      "-serial",
      "file:" + (folder_ / "console.log").string(),
      "-chardev",
      "stdio,id=shell,signal=off",
      "-serial",
      "chardev:shell",
      "-qmp",
      "unix:" + (folder_ / "qmp.sock").string() + ",server=on,wait=off"};
  arguments.insert(arguments.end(), setup.devices.begin(), setup.devices.end());

  int input[2], output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    error = std::string("cannot make the guest's pipes: ") + strerror(errno);
    return false;
  }
  std::string qemuLog = (folder_ / "qemu.log").string();
  auto started = Clock::now();
  qemu_ = fork();
  if (qemu_ == 0) {
    // dup2 gives copies without the close-on-exec flag, so QEMU keeps these and loses the pipes'
    // own descriptors at execv.
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    int log = open(qemuLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) dup2(log, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // execv does not search PATH, so setup.qemu has to be a path to the executable.
    execv(argv[0], argv.data());
    // _exit leaves the parent's exit handlers and buffered output alone, of which the child holds
    // copies.
    _exit(127);
  }
  // The parent must give up the child's ends: while it held the write end of output, a read would
  // never see the end of the stream after QEMU's exit.
  close(input[0]);
  close(output[1]);
  toGuest_ = input[1];
  fromGuest_ = output[0];
  auto deadline = started + bootLimit;
  monitor_ = connectMonitor(folder_ / "qmp.sock", deadline);
  std::string reply;
  // QMP speaks first: its greeting is the first reply read here, and it accepts no other command
  // until qmp_capabilities has been answered.
  if (monitor_ < 0 || !monitorReply(reply) ||
      !writeWhole(monitor_, "{\"execute\":\"qmp_capabilities\"}\n") || !monitorReply(reply)) {
    error = "QEMU did not start (" + setup.qemu + "): " + readWholeText(qemuLog);
    return false;
  }
  if (!readUntil(readyLine, deadline)) {
    error = "the guest's shell did not start within " + std::to_string(bootLimit.count()) +
            " s; QEMU: " + readWholeText(qemuLog) + "; console:\n" + consoleTail();
    return false;
  }
  // Drops the ready line and anything before it, so that pending_ starts where the first answer
  // will.
  pending_.erase(0, pending_.find(readyLine) + readyLine.size());
  bootTime_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
  return true;
}

GuestAnswer GuestMachine::run(const std::string& command, std::chrono::seconds limit) {
  GuestAnswer answer;
  // The shell's protocol takes one line per command, so a newline inside would put it out of step.
  // Such a command is turned down before anything is sent and does not break the connection.
  if (broken_ || command.find('\n') != std::string::npos) return answer;
  auto deadline = Clock::now() + limit;
  // The trailing space keeps the numbers apart: "@@@ 1 " is not found in "@@@ 12 ".
  std::string header = "@@@ " + std::to_string(++commands_) + " ";
  // Each early return below leaves this set, and later calls then fail at once rather than read
  // the remains of an unfinished answer as their own.
  broken_ = true;  // until the whole answer is in
  if (!writeWhole(toGuest_, command + "\n") || !readUntil(header, deadline)) return answer;
  pending_.erase(0, pending_.find(header) + header.size());
  if (!readUntil("\n", deadline)) return answer;
  size_t outBytes = 0, errBytes = 0;
  // After "@@@ 1 " the line holds the status and two byte counts. With "0 3 2" and then "abcde",
  // out is "abc" and err is "de"; counts let the output hold newlines or text like the header.
  std::istringstream(pending_.substr(0, pending_.find('\n'))) >> answer.status >> outBytes >>
      errBytes;
  pending_.erase(0, pending_.find('\n') + 1);
  if (!readBytes(outBytes + errBytes, deadline)) return answer;
  answer.out = pending_.substr(0, outBytes);
  answer.err = pending_.substr(outBytes, errBytes);
  pending_.erase(0, outBytes + errBytes);
  answer.answered = true;
  broken_ = false;
  return answer;
}

std::string GuestMachine::monitor(const std::string& command) {
  nlohmann::json request = {{"execute", "human-monitor-command"},
                            {"arguments", {{"command-line", command}}}};
  std::string reply;
  if (monitor_ < 0 || !writeWhole(monitor_, request.dump() + "\n") || !monitorReply(reply))
    return "monitor: no answer to " + command;
  // Parsing without exceptions gives a discarded value for bad JSON, in which contains finds
  // nothing, so bad text and QMP errors both end in the last return.
  nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
  if (answer.contains("return") && answer["return"].is_string())
    return answer["return"].get<std::string>();
  return "monitor: " + reply;
}

// The next line from the monitor that answers a command (events, which QEMU sends as they
// happen, are passed over).
bool GuestMachine::monitorReply(std::string& reply) {
  // One deadline covers the whole call, so a stream of events cannot prolong it.
  auto deadline = Clock::now() + monitorLimit;
  for (;;) {
    size_t end;
    while ((end = monitorPending_.find('\n')) == std::string::npos) {
      if (!readable(monitor_, deadline) || !readSome(monitor_, monitorPending_)) return false;
    }
    reply = monitorPending_.substr(0, end);
    // One read may bring several lines; those after this one stay for the next pass or the next
    // call.
    monitorPending_.erase(0, end + 1);
    if (reply.find("\"event\"") == std::string::npos) return true;
  }
}

std::string GuestMachine::consoleTail() const {
  std::string console = readWholeText(folder_ / "console.log");
  constexpr size_t tail = 3000;
  return console.size() > tail ? console.substr(console.size() - tail) : console;
}

bool GuestMachine::readUntil(const std::string& wanted, Clock::time_point deadline) {
  while (pending_.find(wanted) == std::string::npos) {
    if (!readable(fromGuest_, deadline) || !readSome(fromGuest_, pending_)) return false;
  }
  return true;
}

bool GuestMachine::readBytes(size_t count, Clock::time_point deadline) {
  while (pending_.size() < count) {
    if (!readable(fromGuest_, deadline) || !readSome(fromGuest_, pending_)) return false;
  }
  return true;
}

// Resets what it releases, so a second call finds nothing to do; it also copes with a boot that
// ended halfway.
void GuestMachine::stop() {
  if (qemu_ > 0) {
    if (monitor_ >= 0) writeWhole(monitor_, "{\"execute\":\"quit\"}\n");
    auto deadline = Clock::now() + quitLimit;
    int status;
    // Waiting without blocking leaves room for the time limit; the wait after SIGKILL may block,
    // and it reaps the child so that no zombie remains.
    while (waitpid(qemu_, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        kill(qemu_, SIGKILL);
        waitpid(qemu_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    qemu_ = -1;
  }
  for (int* fd : {&toGuest_, &fromGuest_, &monitor_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    // Comes after the child's end, since QEMU keeps its logs and socket in this folder. The error
    // code form does not throw on a failed removal, which matters in a destructor.
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

std::string GuestMachine::readWholeText(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string, so failure messages can be built even
  // before a log exists.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
