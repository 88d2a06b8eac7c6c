/*
 * Turns a port's traffic and the run's keys into lines of a file. The taps keep the latest data
 * value and sensor lines in state_ and hand each event to record, which stamps it with the time
 * since the start, has format_ word it and passes the text to writeLine. fd_ is the switch they
 * share: once it is -1, record returns at once, while the taps stay on the bus and the machine.
 */
#include "realmode/host/lab/port_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/write_all.h"

namespace {

// A FIFO that no program reads would hold a plain open for ever; without waiting, the open
// fails at once and says so. Writes wait as usual once a reader is there.
int openWithoutWaiting(const std::string& path, std::string& error) {
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    // Saved before stat, which may overwrite errno. ENXIO alone does not prove an unread FIFO, as
    // a device file without its device gives it too, so the file type is checked as well.
    int err = errno;
    struct stat info;
    bool unreadFifo = err == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    error = formatted(_("%s: cannot create the trace file: %s"), path.c_str(),
                      unreadFifo ? _("a FIFO that no program is reading; start its reader first")
                                 : std::strerror(err));
    return -1;
  }
  // With the flag left on, a write to a full FIFO would fail with EAGAIN instead of waiting for
  // the reader.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A key that was only looked at, not taken, counts just where its entry in tracedKeys says so.
bool recordedKey(uint8_t key, bool taken) {
  for (const TracedKey& traced : tracedKeys)
    if (traced.code == key) return taken || traced.recordedWhenLookedAt;
  return false;
}

}  // namespace

std::unique_ptr<PortTrace> PortTrace::open(const std::string& path, std::string& error, Hooks hooks,
                                           const std::vector<std::string>& notes) {
  if (!hooks.microsecondsNow) hooks.microsecondsNow = monotonicMicroseconds;
  if (!hooks.report) hooks.report = reportError;
  int fd = openWithoutWaiting(path, error);
  if (fd < 0) return nullptr;
  std::unique_ptr<PortTrace> trace(new PortTrace(fd, path, std::move(hooks), traceFormatFor(path)));
  // If this write fails, the caller still gets a trace, but one whose tracing() is already false;
  // the failure goes to the report hook, not to error.
  trace->writeLine(trace->format_->header(notes));
  return trace;
}

// The clock is read through the member hooks_, since the parameter has been moved from by then;
// this relies on startMicroseconds_ being declared after hooks_.
PortTrace::PortTrace(int fd, std::string path, Hooks hooks, std::unique_ptr<TraceFormat> format)
    : fd_(fd),
      path_(std::move(path)),
      hooks_(std::move(hooks)),
      format_(std::move(format)),
      startMicroseconds_(hooks_.microsecondsNow()) {}

PortTrace::~PortTrace() {
  // Must come before the close. If this write fails, writeLine closes the file itself and sets fd_
  // to -1, so the check below prevents a second close.
  record(TraceRecord::end, 0, 0);
  if (fd_ >= 0) ::close(fd_);
}

void PortTrace::tapPort(PortBus& bus, uint16_t base) {
  bus.addWriteTap([this, base](uint16_t port, uint8_t value) {
    if (port != base + board::dataRegister) return;
    // Set before record, so that the line shows the state with this write already in it.
    state_.data = value;
    record(TraceRecord::data, port, value);
  });
  // lastSensors starts at 0, so without seen a first read with no sensor active would pass for no
  // change.
  bus.addReadTap(
      [this, base, seen = false, lastSensors = uint8_t{0}](uint16_t port, uint8_t value) mutable {
        if (port != base + board::statusRegister) return;
        uint8_t sensors = value >> board::sensorShift;
        if (seen && sensors == lastSensors) return;
        seen = true;
        lastSensors = sensors;
        state_.sensors = sensors;
        record(TraceRecord::status, port, value);
      });
}

void PortTrace::tapPolledKeys(Machine& machine) {
  machine.polledKeyTaps.push_back([this](uint8_t key, bool taken) {
    if (recordedKey(key, taken)) record(TraceRecord::key, 0, key);
  });
}

void PortTrace::record(TraceRecord::Kind kind, uint16_t address, uint8_t value) {
  if (!tracing()) return;
  int64_t elapsed = hooks_.microsecondsNow() - startMicroseconds_;
  std::string text = format_->text(TraceRecord{kind, elapsed, address, value}, state_);
  if (!text.empty()) writeLine(text);
}

// One write() a line, so that the file is complete up to the last record however the program
// ends. The first failure closes the file and is reported; tracing stops there.
void PortTrace::writeLine(const std::string& line) {
  int err = writeAll(fd_, line.data(), line.size());
  if (err == 0) return;
  ::close(fd_);
  // Makes tracing() false, so that no later record writes to a descriptor number that may by then
  // belong to another file.
  fd_ = -1;
  hooks_.report(formatted(_("%s: writing the trace failed: %s; tracing stopped, the run goes on"),
                          path_.c_str(), std::strerror(err)));
}
