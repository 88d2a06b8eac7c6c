#include "realmode/host/frontends/terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "realmode/console_codes.h"
#include "realmode/host/text/write_all.h"

namespace {
constexpr size_t leavingCapacity = 256;

// Static and plain, so that a handler can read them at any moment.
volatile sig_atomic_t saved = 0;
volatile sig_atomic_t restored = 0;
int terminalFd = -1;
termios savedSettings;
bool interruptIsSignal = false;
char leaving[leavingCapacity];
size_t leavingLength = 0;
char returning[leavingCapacity];
size_t returningLength = 0;
volatile sig_atomic_t continued = 0;
struct sigaction stopAction;

const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
const int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A signal that the caller ignores (nohup, trap '' TERM) stays ignored.
void handleUnlessIgnored(int signal, const struct sigaction& action) {
  struct sigaction current;
  if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  sigaction(signal, &action, nullptr);
}

void keep(const char* bytes, char* into, size_t& length) {
  length = strnlen(bytes, leavingCapacity);
  memcpy(into, bytes, length);
}

void setAction(int signal, void (*handler)(int)) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigaction(signal, &action, nullptr);
}

// The terminal as found while the program is stopped; the program's settings back after.
void onStopSignal(int) {
  int savedErrno = errno;
  termios programSettings;
  bool taken = saved && !restored && tcgetattr(terminalFd, &programSettings) == 0;
  if (taken) {
    writeAll(terminalFd, leaving, leavingLength);
    tcsetattr(terminalFd, TCSADRAIN, &savedSettings);
  }
  // Stopped by the default action; this handler's own signal is blocked until it returns.
  setAction(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &stopAction, nullptr);
  if (taken) {
    tcgetattr(terminalFd, &savedSettings);  // as the shell left it, for the way out
    tcsetattr(terminalFd, TCSADRAIN, &programSettings);
    writeAll(terminalFd, returning, returningLength);
  }
  continued = 1;
  errno = savedErrno;
}

void onEndingSignal(int signal) {
  terminal_restore::restore();
  if (signal == SIGINT) _exit(interruptedExitStatus);
  // Raised again with the default action, so that the parent sees how the program ended.
  setAction(signal, SIG_DFL);
  raise(signal);
}
}  // namespace

namespace terminal_restore {
bool save(int fd) {
  if (tcgetattr(fd, &savedSettings) != 0) return false;
  terminalFd = fd;
  interruptIsSignal = false;
  restored = 0;
  saved = 1;
  return true;
}

void setLeavingSequence(const char* bytes) { keep(bytes, leaving, leavingLength); }

void setReturningSequence(const char* bytes) { keep(bytes, returning, returningLength); }

void enterRawMode(int fd) {
  termios raw;
  if (tcgetattr(fd, &raw) != 0) return;
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
}

void interruptWithSignal(bool on) {
  if (!saved || restored || on == interruptIsSignal) return;
  struct sigaction current;
  if (on && sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  termios settings;
  if (tcgetattr(terminalFd, &settings) != 0) return;
  if (on) {
    settings.c_lflag |= ISIG;
    settings.c_cc[VINTR] = console::ctrlC;
    settings.c_cc[VQUIT] = _POSIX_VDISABLE;  // Ctrl-\ and Ctrl-Z stay keys
    settings.c_cc[VSUSP] = _POSIX_VDISABLE;
  } else {
    settings.c_lflag &= ~ISIG;
  }
  if (tcsetattr(terminalFd, TCSANOW, &settings) == 0) interruptIsSignal = on;
}

void installSignalHandlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : endingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : endingSignals) handleUnlessIgnored(signal, action);
  // A crash runs the handler once; the default action then ends the program with a core.
  action.sa_flags = SA_RESETHAND;
  for (int signal : crashSignals) handleUnlessIgnored(signal, action);
  memset(&stopAction, 0, sizeof stopAction);
  stopAction.sa_handler = onStopSignal;
  sigemptyset(&stopAction.sa_mask);  // a way out waits until the settings are whole again
  for (int signal : endingSignals) sigaddset(&stopAction.sa_mask, signal);
  handleUnlessIgnored(SIGTSTP, stopAction);
}

bool suspend() {
  struct sigaction current;
  if (sigaction(SIGTSTP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return false;
  kill(0, SIGTSTP);
  return true;
}

bool resumed() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void restore() {
  if (!saved || restored) return;
  restored = 1;
  writeAll(terminalFd, leaving, leavingLength);  // a terminal that is gone takes nothing
  tcsetattr(terminalFd, TCSAFLUSH, &savedSettings);
}
}  // namespace terminal_restore
