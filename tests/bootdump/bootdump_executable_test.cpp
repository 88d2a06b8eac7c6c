// The real bootdump executable as a user runs it: images made with standard tools, every bad
// input for drive A:, the key from a file, from nothing or from a terminal, output to a pager,
// and the options. Standard output is compared byte for byte (off a terminal: lines ending in
// a line feed, 7Fh as its glyph); no run may hang.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/bootdump/dump_reference.h"
#include "tests/support/program_launch.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string timeoutReset = hostText("Timeout " + resetErrorSentence);
constexpr char endOfInputKey = '\r';
constexpr int hungAfterMs = 30000;  // only ends a run or a wait that would never end

std::string writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// Byte i of a synthetic image: every value once in each 256 bytes, a different order in each.
std::vector<uint8_t> everyByteValue(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>((i % 256) * (2 * (i / 256) + 1));
  return bytes;
}

class BootdumpExecutable : public ::testing::Test {
 protected:
  BootdumpExecutable() {
    fs::permissions(folder, fs::perms(0755));
    // A copy that any user may run, for the runs without root's privileges.
    executable = (folder / "bootdump").string();
    fs::copy_file(BOOTDUMP_EXECUTABLE, executable);
    fs::permissions(executable, fs::perms(0755));
  }

  std::string fileOf(const std::string& name, const std::vector<uint8_t>& bytes) {
    return writeFile(folder / name, bytes);
  }

  ProgramRun dump(const std::string& driveA, Input input = Input::file,
                  const std::string& inputPath = "/dev/null") {
    ProgramLaunch launch;
    launch.command = {executable, "--drive-a", driveA};
    launch.input = input;
    launch.inputPath = inputPath;
    return launchProgram(launch);
  }

  ScratchFolder scratch{"bootdump_executable_test"};
  const fs::path& folder = scratch.path();
  std::string executable;
};

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::string text = readWholeFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void expectDump(const ProgramRun& run, const std::vector<uint8_t>& medium, char key) {
  ASSERT_FALSE(run.hung);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, hostText(referenceDump(medium, key)));
  EXPECT_EQ(run.err, "");
}

TEST_F(BootdumpExecutable, DumpsAFat12FloppyMadeWithMkfsFatAndLeavesItUnchanged) {
  if (std::string(MKFS_FAT).empty()) GTEST_SKIP() << "mkfs.fat (dosfstools) is not installed";
  std::string image = (folder / "floppy.img").string();
  ProgramLaunch make;
  make.command = {MKFS_FAT, "-C", image, "1440"};
  ASSERT_EQ(launchProgram(make).exitStatus, 0);
  std::vector<uint8_t> before = bytesOf(image);
  ASSERT_EQ(before.size(), 1440u * 1024);
  ASSERT_EQ(before[510], 0x55);
  ASSERT_EQ(before[511], 0xAA);

  expectDump(dump(image), before, endOfInputKey);
  EXPECT_EQ(bytesOf(image), before) << "the medium is only ever read";
}

TEST_F(BootdumpExecutable, DumpsEveryByteValueWithTheKeyFromStandardInput) {
  std::vector<uint8_t> medium = everyByteValue(1024);
  std::string keys = fileOf("keys.txt", {'q', 'z'});
  expectDump(dump(fileOf("every_byte.img", medium), Input::file, keys), medium, 'q');
}

TEST_F(BootdumpExecutable, MediaThatHoldTheTwoSectorsAreDumped) {
  struct Case {
    const char* name;
    std::function<std::string()> make;
    std::vector<uint8_t> shown;
  };
  const Case cases[] = {
      {"exactly 1,024 bytes", [&] { return fileOf("1024.img", everyByteValue(1024)); },
       everyByteValue(1024)},
      {"several megabytes", [&] { return fileOf("big.img", everyByteValue(5 * 1024 * 1024)); },
       everyByteValue(1024)},
      {"/dev/zero", [] { return std::string("/dev/zero"); }, std::vector<uint8_t>(1024, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectDump(dump(c.make()), c.shown, endOfInputKey);
  }
}

TEST_F(BootdumpExecutable, ImageTooShortIsAFailedReadWithTheSizesOnStderr) {
  for (size_t size : {0, 100, 600, 1023}) {
    std::string image = fileOf("short.img", everyByteValue(size));
    ProgramRun run = dump(image);
    SCOPED_TRACE(testing::Message() << size << " bytes");
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, hostText(readErrorSentence));
    EXPECT_EQ(run.err, "bootdump: drive A: " + image + ": image is " + std::to_string(size) +
                           " bytes; a diskette's first two sectors need 1024\n")
        << "said once for the three attempts";
  }
}

TEST_F(BootdumpExecutable, OffATerminalLinesEndInALineFeedAndTheGlyphsAreUtf8) {
  std::vector<uint8_t> medium(1024, 'A');
  medium[0] = 0x7F;
  medium[1] = 0xFF;  // bit 7 cleared: 7Fh too
  ProgramRun run = dump(fileOf("house.img", medium));
  ASSERT_FALSE(run.hung);
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  EXPECT_EQ(run.out.find('\x7F'), std::string::npos);
  EXPECT_NE(run.out.find("0000: 7F FF 41"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  ⌂⌂AAAAAAAAAAAAAA\n0010:"), std::string::npos) << run.out;
}

// Drive A: on a path that cannot be opened: the reset times out, and stderr says why.
struct RefusedDriveCase {
  const char* name;
  std::string (*path)(const fs::path& folder);  // made in the test's folder
  const char* reason;
  bool byOption = true;           // false: the default drive, no option given
  bool unreadableByRoot = false;  // root opens any file: run as nobody instead
};

const RefusedDriveCase refusedDriveCases[] = {
    {.name = "MissingFile",
     .path = [](const fs::path& folder) { return (folder / "missing.img").string(); },
     .reason = "No such file or directory"},
    {.name = "Directory",
     .path = [](const fs::path& folder) { return folder.string(); },
     .reason = "Is a directory"},
    {.name = "FileWithoutReadPermission",
     .path =
         [](const fs::path& folder) {
           std::string image = writeFile(folder / "secret.img", everyByteValue(1024));
           fs::permissions(image, fs::perms::none);
           return image;
         },
     .reason = "Permission denied",
     .unreadableByRoot = true},
    {.name = "DefaultDriveTheFirstDisketteDevice",
     .path = [](const fs::path&) { return std::string("/dev/fd0"); },
     .reason = "No such file or directory",
     .byOption = false},
};

void PrintTo(const RefusedDriveCase& c, std::ostream* os) { *os << c.name; }

class RefusedDrive : public BootdumpExecutable,
                     public ::testing::WithParamInterface<RefusedDriveCase> {};

TEST_P(RefusedDrive, IsATimedOutResetNamedOnStderr) {
  const RefusedDriveCase& c = GetParam();
  const std::string path = c.path(folder);
  ProgramLaunch launch;
  launch.command = {executable};
  if (c.byOption)
    launch.command.insert(launch.command.end(), {"--drive-a", path});
  else if (fs::exists(path))
    GTEST_SKIP() << "this machine has a " << path;
  if (c.unreadableByRoot && geteuid() == 0) {
    if (!fs::exists(SETPRIV)) GTEST_SKIP() << "running as root and setpriv is not available";
    launch.command.insert(launch.command.begin(),
                          {SETPRIV, "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  ProgramRun run = launchProgram(launch);
  ASSERT_FALSE(run.hung);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, timeoutReset);
  EXPECT_EQ(run.err, "bootdump: drive A: " + path + ": " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedDrive, ::testing::ValuesIn(refusedDriveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootdumpExecutable, ClosedStandardInputContinuesAsAKey) {
  std::vector<uint8_t> medium = everyByteValue(1024);
  expectDump(dump(fileOf("every_byte.img", medium), Input::closed), medium, endOfInputKey);
}

// Bad surroundings rather than bad data: each row one way a careless program loses output,
// hangs, or lets a name reach the terminal raw.
TEST_F(BootdumpExecutable, BadSurroundingsEndWithAStatusAndAMessage) {
  std::string image = fileOf("every_byte.img", everyByteValue(1024));
  std::string fifo = (folder / "drive.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string controls = (folder / "\x1B]0;title\x07\n.img").string();
  std::string controlsShown = folder.string() + "/\\e]0;title\\x07\\n.img";
  struct Case {
    const char* surroundings;
    std::string driveA;
    Output output;
    std::string outputPath;
    std::vector<int> ignoredSignals;
    int exitStatus;
    std::string err;
  };
  const Case cases[] = {
      {"standard output closed",
       image,
       Output::closed,
       "",
       {},
       3,
       "bootdump: cannot write the output: Bad file descriptor\n"},
      {"a full disk",
       image,
       Output::file,
       "/dev/full",
       {},
       3,
       "bootdump: cannot write the output: No space left on device\n"},
      {"a FIFO as drive A:",
       fifo,
       Output::collected,
       "",
       {},
       1,
       "bootdump: drive A: " + fifo + ": not a diskette image or device\n"},
      {"a broken pipe with SIGPIPE ignored",
       image,
       Output::brokenPipe,
       "",
       {SIGPIPE},
       3,
       "bootdump: cannot write the output: Broken pipe\n"},
      {"control characters in the drive's name",
       controls,
       Output::collected,
       "",
       {},
       1,
       "bootdump: drive A: " + controlsShown + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surroundings);
    ProgramLaunch launch;
    launch.command = {executable, "--drive-a", c.driveA};
    launch.output = c.output;
    launch.outputPath = c.outputPath;
    launch.ignoredSignals = c.ignoredSignals;
    ProgramRun run = launchProgram(launch);
    ASSERT_FALSE(run.hung);
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.err, c.err);
  }
}

// The command line as the executable answers it: help and version on stdout (or a write
// error when stdout is full), a bad command line in the one form on stderr with status 2.
TEST_F(BootdumpExecutable, Options) {
  const std::string tryHelp = "Try 'bootdump --help' for more information.\n";
  const std::string full = "/dev/full";
  struct Case {
    std::vector<std::string> arguments;
    std::string outputPath;
    int exitStatus;
    std::vector<std::string> outHas;
    std::string err;
  };
  const Case cases[] = {
      {{"--help"}, "", 0, {"Usage: bootdump [OPTION]...", "-a, --drive-a=PATH"}, ""},
      {{"-V"}, "", 0, {"bootdump (crossing-tools) 1.", "\nLicense MIT"}, ""},
      {{"--drive-a"}, "", 2, {}, "bootdump: option '--drive-a' requires an argument\n" + tryHelp},
      {{"--bogus"}, "", 2, {}, "bootdump: unrecognized option '--bogus'\n" + tryHelp},
      {{"disk.img"}, "", 2, {}, "bootdump: extra operand 'disk.img'\n" + tryHelp},
      {{"--help"}, full, 3, {}, "bootdump: cannot write the output: No space left on device\n"},
      {{"--version"}, full, 3, {}, "bootdump: cannot write the output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    if (c.outputPath == full && !fs::exists(full)) continue;
    ProgramLaunch launch;
    launch.command = {executable};
    launch.command.insert(launch.command.end(), c.arguments.begin(), c.arguments.end());
    launch.output = c.outputPath.empty() ? Output::collected : Output::file;
    launch.outputPath = c.outputPath;
    ProgramRun run = launchProgram(launch);
    SCOPED_TRACE(c.arguments[0] + (c.outputPath.empty() ? "" : " > " + c.outputPath));
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    for (const std::string& text : c.outHas)
      EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    EXPECT_EQ(run.err, c.err);
    if (c.exitStatus != 0) {
      EXPECT_EQ(run.out, "");
    }
  }
}

TEST_F(BootdumpExecutable, DriveOptionTakesItsPathAfterAnEqualsSign) {
  std::vector<uint8_t> medium = everyByteValue(1024);
  ProgramLaunch launch;
  launch.command = {executable, "--drive-a=" + fileOf("every_byte.img", medium)};
  expectDump(launchProgram(launch), medium, endOfInputKey);
}

// bootdump on a terminal of its own (a pseudo-terminal), driven like a user at a keyboard.
class OnTerminal : public BootdumpExecutable {
 protected:
  // outputFile: standard output goes there instead of the terminal, as into a pager's pipe.
  void start(const std::string& outputFile = "") {
    std::string image = fileOf("every_byte.img", everyByteValue(1024));
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // The settings as the program finds them, taken before it runs: once it runs, it may
    // already be at its prompt in raw mode, however soon after the fork this side looks.
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(master);
      if (login_tty(slave) != 0) _exit(125);
      setenv("LC_ALL", "C.UTF-8", 1);  // a UTF-8 terminal
      if (!outputFile.empty()) {
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
      }
      execl(executable.c_str(), executable.c_str(), "--drive-a", image.c_str(), nullptr);
      _exit(127);
    }
    close(slave);  // the program's end then ends the reads on the master
  }
  ~OnTerminal() override {
    if (master >= 0) close(master);
  }

  // Collects output until it holds text or the time is up.
  bool readUntil(const std::string& text, int timeoutMs = hungAfterMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (output.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !readSome(100)) return false;
    }
    return true;
  }
  bool readSome(int timeoutMs) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return true;  // nothing yet
    char chunk[4096];
    ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) return false;  // the program has ended and closed the terminal
    output.append(chunk, static_cast<size_t>(n));
    return true;
  }
  void readToEnd() {
    while (readSome(100)) {
    }
  }
  // The key read has put the terminal into raw mode.
  bool waitForRawMode() {
    constexpr int pollMs = 10;
    for (int waited = 0; waited < hungAfterMs; waited += pollMs) {
      termios now;
      if (tcgetattr(master, &now) == 0 && !(now.c_lflag & ICANON)) return true;
      usleep(pollMs * 1000);
    }
    return false;
  }
  void expectTerminalAsBefore() {
    termios after;
    ASSERT_EQ(tcgetattr(master, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }

  pid_t pid = -1;
  int master = -1;
  termios before{};
  std::string output;
};

const std::string promptLine = "Press any key for next 256 bytes...";

// The key between the pages, decoded as crossing decodes keys: a character is echoed once, by
// the program, as its code page 437 glyph; a key that is no character echoes nothing.
struct PageKeyCase {
  const char* name;
  const char* typed;  // the bytes the terminal sends for the key
  const char* echo;   // what stands between the prompt's line and the second page's
};

const PageKeyCase pageKeyCases[] = {
    {"Letter", "k", "k"},
    {"AccentedLetter", "\xC3\xA9", "\xC3\xA9"},  // é, not the glyph of its first byte
    {"UpArrow", "\x1B[A", "\r"},                 // not the glyph of Escape
    {"F5", "\x1B[15~", "\r"},
    {"EuroSign", "\xE2\x82\xAC", "\r"},  // no glyph of code page 437
};

void PrintTo(const PageKeyCase& c, std::ostream* os) { *os << c.name; }

class PageKey : public OnTerminal, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(PageKey, IsEchoedByTheProgramAsItsCharacterAndPageTwoFollows) {
  start();
  ASSERT_TRUE(readUntil(promptLine));
  ASSERT_TRUE(waitForRawMode());
  std::string typed = GetParam().typed;
  ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  ASSERT_TRUE(readUntil("01F0:"));
  readToEnd();
  ProgramRun run = waitForProgram(pid, std::chrono::milliseconds(hungAfterMs));
  ASSERT_FALSE(run.hung);
  EXPECT_EQ(run.exitStatus, 0);
  // The terminal turns each line feed into a carriage return and a line feed.
  EXPECT_NE(output.find(promptLine + "\r\r\n" + GetParam().echo + "\r\r\n0100:"), std::string::npos)
      << output;
  EXPECT_NE(output.find("pqrstuvwxyz{|}~⌂\r"), std::string::npos) << "7Fh as its glyph: " << output;
  expectTerminalAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKey, ::testing::ValuesIn(pageKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnTerminal, OutputToAPagerTakesNoKeyFromTheTerminal) {
  std::string out = (folder / "paged.txt").string();
  start(out);
  ProgramRun run = waitForProgram(pid, std::chrono::milliseconds(hungAfterMs));
  ASSERT_FALSE(run.hung) << "bootdump waited for a key on the terminal that the pager reads";
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(readWholeFile(out), hostText(referenceDump(everyByteValue(1024), endOfInputKey)));
  expectTerminalAsBefore();
}

// Interrupted at the prompt, by the terminal's Ctrl-C or by the signal itself: the program
// ends at once, before the second page, with the terminal as it found it.
struct InterruptCase {
  const char* name;
  void (*interrupt)(pid_t program, int terminal);
};

const InterruptCase interruptCases[] = {
    {"CtrlCTyped", [](pid_t, int terminal) { ASSERT_EQ(write(terminal, "\x03", 1), 1); }},
    {"SigintSent", [](pid_t program, int) { ASSERT_EQ(kill(program, SIGINT), 0); }},
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class InterruptAtThePrompt : public OnTerminal,
                             public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptAtThePrompt, EndsAtOnceWithStatus130AndTheTerminalRestored) {
  start();
  ASSERT_TRUE(readUntil(promptLine));
  ASSERT_TRUE(waitForRawMode());
  GetParam().interrupt(pid, master);
  readToEnd();
  ProgramRun run = waitForProgram(pid, std::chrono::milliseconds(hungAfterMs));
  ASSERT_FALSE(run.hung);
  EXPECT_EQ(run.exitStatus, 130);
  EXPECT_EQ(output.find("0100:"), std::string::npos) << "no second page";
  expectTerminalAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Ways, InterruptAtThePrompt, ::testing::ValuesIn(interruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
