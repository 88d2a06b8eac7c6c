// A Linux guest machine for the tests that need the kernel's own drivers: Debian's kernel in
// QEMU's plain emulation with the initramfs of guest/make-initramfs, commands run in it one at a
// time over its second serial line, and QEMU's monitor for what a user does to the machine
// (a diskette put in or taken out). The kernel's console goes to a log for failure messages.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct GuestSetup {
  std::string qemu;                  // the qemu-system-x86_64 executable
  std::string kernel;                // vmlinuz
  std::string initramfs;             // from make-initramfs
  std::vector<std::string> devices;  // QEMU options for the machine's devices
};

struct GuestAnswer {
  bool answered = false;  // false: the guest did not answer in time (and is given up)
  int status = -1;        // the command's exit status in the guest's shell
  std::string out;
  std::string err;
};

class GuestMachine {
 public:
  GuestMachine() = default;
  ~GuestMachine();
  GuestMachine(const GuestMachine&) = delete;
  GuestMachine& operator=(const GuestMachine&) = delete;

  // Starts QEMU and waits for the guest's shell; false with the reason and the console's end.
  bool boot(const GuestSetup& setup, std::string& error);
  // A command line for the guest's sh -c, its standard input /dev/null.
  GuestAnswer run(const std::string& command,
                  std::chrono::seconds limit = std::chrono::seconds(120));
  // A human monitor command (change, eject, ...): its output, or "monitor: …" when it failed.
  std::string monitor(const std::string& command);
  // The end of the kernel's console, for a failure message.
  std::string consoleTail() const;
  // From QEMU's start to the shell's first line.
  std::chrono::milliseconds bootTime() const { return bootTime_; }

 private:
  bool readUntil(const std::string& wanted, std::chrono::steady_clock::time_point deadline);
  bool readBytes(size_t count, std::chrono::steady_clock::time_point deadline);
  bool monitorReply(std::string& reply);
  void stop();
  static std::string readWholeText(const std::filesystem::path& path);

  pid_t qemu_ = -1;
  int toGuest_ = -1;
  int fromGuest_ = -1;
  int monitor_ = -1;
  bool broken_ = false;
  int commands_ = 0;
  std::string pending_;  // read from the guest, not yet taken
  std::string monitorPending_;
  std::filesystem::path folder_;
  std::chrono::milliseconds bootTime_{0};
};
