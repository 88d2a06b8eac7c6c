/*
 * Records a parallel port's traffic as CSV from a wrapper placed around the port's device. open()
 * creates the file and writes the header, wrap() makes a TracedPort, and its reads and writes then
 * go to the device first and to record() second. Wrappers made by one PortTrace share its
 * descriptor and start time. fd_ also holds the state: once it is -1, record() does nothing while
 * the wrappers still pass accesses on.
 */
#include "realmode/host/devices/port_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/board_words.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/standard_streams.h"
#include "realmode/host/devices/write_all.h"

namespace {

constexpr uint8_t unusedDataBits = 0xF8;

const char* const header = "time_s,register,address,value,meaning\n";

// Indexed by the two road bits.
const char* const roadsMeaning[] = {"no road open", "road NS open", "road LO open",
                                    "both roads open"};

// A FIFO that no program reads would hold a plain open for ever; without waiting, the open
// fails at once and says so. Writes wait as usual once a reader is there.
int openWithoutWaiting(const std::string& path, std::string& error) {
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    // Saved first, since stat() may overwrite errno. ENXIO alone does not prove an unread FIFO, as
    // some device files give it too, so the file type is checked.
    int err = errno;
    struct stat info;
    bool unreadFifo = err == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    error = path + ": cannot create the trace file: " +
            (unreadFifo ? "a FIFO that no program is reading; start its reader first"
                        : std::strerror(err));
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

// Hands back exactly what the inner device returned, so tracing does not alter the value the
// program sees.
class TracedPort : public PortDevice {
 public:
  TracedPort(PortTrace& trace, PortDevice& inner, uint16_t base)
      : trace_(trace), inner_(inner), base_(base) {}

  uint8_t read(uint16_t offset) override {
    uint8_t value = inner_.read(offset);
    if (offset == board::statusRegister) {
      // Only the sensor bits are compared, so a change in the lower status bits adds no record and
      // a polling loop does not fill the file. seenStatus_ lets the first read through even when
      // its sensors equal the initial 0.
      uint8_t sensors = value >> board::sensorShift;
      if (!seenStatus_ || sensors != lastSensors_)
        trace_.record("status", base_ + offset, value, PortTrace::statusMeaning(value));
      seenStatus_ = true;
      lastSensors_ = sensors;
    }
    return value;
  }

  void write(uint16_t offset, uint8_t value) override {
    inner_.write(offset, value);
    if (offset == board::dataRegister)
      trace_.record("data", base_ + offset, value, PortTrace::dataMeaning(value));
  }

 private:
  PortTrace& trace_;
  PortDevice& inner_;
  uint16_t base_;
  bool seenStatus_ = false;
  uint8_t lastSensors_ = 0;
};

std::unique_ptr<PortTrace> PortTrace::open(const std::string& path, std::string& error) {
  return open(path, error, Hooks{});
}

std::unique_ptr<PortTrace> PortTrace::open(const std::string& path, std::string& error,
                                           Hooks hooks) {
  if (!hooks.microsecondsNow) hooks.microsecondsNow = monotonicMicroseconds;
  if (!hooks.report) hooks.report = reportError;
  int fd = openWithoutWaiting(path, error);
  if (fd < 0) return nullptr;
  std::unique_ptr<PortTrace> trace(new PortTrace(fd, path, std::move(hooks)));
  trace->writeLine(header);
  return trace;
}

// startMicroseconds_ calls a hook, so hooks_ must stay declared before it; open() has filled in
// both hooks by then.
PortTrace::PortTrace(int fd, std::string path, Hooks hooks)
    : fd_(fd),
      path_(std::move(path)),
      hooks_(std::move(hooks)),
      startMicroseconds_(hooks_.microsecondsNow()) {}

PortTrace::~PortTrace() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<PortDevice> PortTrace::wrap(PortDevice& inner, uint16_t base) {
  return std::make_unique<TracedPort>(*this, inner, base);
}

// The two road bits index roadsMeaning directly, so its order must follow the lamp bits. For 0x0A,
// 0x0A & 0xF8 = 0x08 is also named as unused.
std::string PortTrace::dataMeaning(uint8_t value) {
  std::string meaning = roadsMeaning[value & (board::lampNSOpen | board::lampLOOpen)];
  meaning += (value & board::lampInfraction) ? "; infraction on" : "; infraction off";
  if (value & unusedDataBits) meaning += "; unused bits 0x" + hexByte(value & unusedDataBits);
  return meaning;
}

std::string PortTrace::statusMeaning(uint8_t value) {
  uint8_t sensors = value >> board::sensorShift;
  switch (sensors) {
    case board::sensorsNone:
    case board::sensorsVehicleLO:
    case board::sensorsVehicleNS:
      return sensorMeaning(sensors);
    default:  // a value that the board never gives
      return "other sensor value " + std::to_string(sensors) + " (" + sensorMeaning(sensors) + ")";
  }
}

void PortTrace::record(const char* reg, uint16_t address, uint8_t value,
                       const std::string& meaning) {
  if (!tracing()) return;
  int64_t elapsed = hooks_.microsecondsNow() - startMicroseconds_;
  // Only the fixed columns go through the buffer; the meaning, whose length varies, is appended as
  // a string. 3,000,042 microseconds prints as 3.000042, the zeros coming from %06lld.
  char fields[64];
  std::snprintf(fields, sizeof fields, "%lld.%06lld,%s,0x%03X,0x%02X,",
                static_cast<long long>(elapsed / 1000000),
                static_cast<long long>(elapsed % 1000000), reg, address, value);
  writeLine(fields + meaning + "\n");
}

// One write() a line, so that the file is complete up to the last record however the program
// ends. The first failure closes the file and is reported; tracing stops there.
void PortTrace::writeLine(const std::string& line) {
  int err = writeAll(fd_, line.data(), line.size());
  if (err == 0) return;
  ::close(fd_);
  // Makes tracing() false and keeps the destructor from closing the same descriptor number again.
  fd_ = -1;
  hooks_.report(path_ + ": writing the trace failed: " + std::strerror(err) +
                "; tracing stopped, the run goes on");
}
