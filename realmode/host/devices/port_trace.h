// A CSV trace of a parallel port: every write of its data register and every change of its
// sensor lines, with the time since the trace began, so that a run can be studied or plotted
// afterwards. One line a record:
//   time_s,register,address,value,meaning
//   0.000000,data,0x378,0x02,road LO open; infraction off
//   3.141593,status,0x379,0x10,vehicle on road LO
// A write that fails (a full disk) is reported once and ends the tracing; the traced port
// goes on working, and the program's exit status tells of the failure.
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>

#include "realmode/host/devices/port_bus.h"

class PortTrace {
 public:
  struct Hooks {
    std::function<int64_t()> microsecondsNow;        // a monotonic clock; the host's by default
    std::function<void(const std::string&)> report;  // a failure, for the user; stderr by default
  };

  // Creates or truncates the CSV file and writes its header; nullptr and a one-line message in
  // error when it cannot (without the program's name, which the caller puts in front). A FIFO
  // that no program reads is refused at once rather than waited for.
  static std::unique_ptr<PortTrace> open(const std::string& path, std::string& error);
  static std::unique_ptr<PortTrace> open(const std::string& path, std::string& error, Hooks hooks);
  ~PortTrace();
  PortTrace(const PortTrace&) = delete;
  PortTrace& operator=(const PortTrace&) = delete;

  // A device that passes every access to inner and traces its data-register writes and every
  // change of the sensor lines seen in its status reads (the first status read always counts
  // as a change). base is the port address that the records name. The trace must outlive it.
  std::unique_ptr<PortDevice> wrap(PortDevice& inner, uint16_t base);

  // False once a write has failed: nothing more is traced.
  bool tracing() const { return fd_ >= 0; }

  // The meaning column of a record.
  static std::string dataMeaning(uint8_t value);
  static std::string statusMeaning(uint8_t value);

 private:
  friend class TracedPort;
  PortTrace(int fd, std::string path, Hooks hooks);
  void record(const char* reg, uint16_t address, uint8_t value, const std::string& meaning);
  void writeLine(const std::string& line);

  int fd_;
  std::string path_;
  Hooks hooks_;
  int64_t startMicroseconds_;
};
