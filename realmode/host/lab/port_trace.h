// A trace of a parallel port and the run on it: every write of its data register, every change
// of its sensor lines, the keys a run acts on ("a", "s", "q") and the end of the program, with
// the time since the trace began, so that a run can be studied or plotted afterwards. Notes on
// the run (its speed, its traffic and seed) may come first. A file named *.vcd gets a Value
// Change Dump for waveform viewers, any other name CSV (the formats are in trace_format.h and
// docs/parport.md):
//   # seed 2718281828
//   time_s,register,address,value,meaning,ns_open,lo_open,infraction,sensors
//   0.000000,data,0x378,0x02,road LO open; infraction off,0,1,0,0
//   3.141593,status,0x379,0x10,vehicle on road LO,0,1,0,1
// A write that fails (a full disk) is reported once and ends the tracing; the traced port
// goes on working, and the program's exit status tells of the failure.
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/lab/trace_format.h"
#include "realmode/host/machine/machine.h"

class PortTrace {
 public:
  struct Hooks {
    std::function<int64_t()> microsecondsNow;        // a monotonic clock; the host's by default
    std::function<void(const std::string&)> report;  // a failure, for the user; stderr by default
  };

  // Creates or truncates the file and writes the notes and the header; nullptr and a one-line
  // message in error when it cannot (without the program's name, which the caller puts in
  // front). A FIFO that no program reads is refused at once rather than waited for.
  static std::unique_ptr<PortTrace> open(const std::string& path, std::string& error,
                                         Hooks hooks = {},
                                         const std::vector<std::string>& notes = {});
  // Writes the last record, the end, so that the last phase has a length.
  ~PortTrace();
  PortTrace(const PortTrace&) = delete;
  PortTrace& operator=(const PortTrace&) = delete;

  // Traces the port at base on the bus: its data-register writes and every change of the
  // sensor lines seen in its status reads (the first status read always counts as a change).
  // The trace must outlive the bus.
  void tapPort(PortBus& bus, uint16_t base);
  // Traces the keys that the program takes without waiting or looks at, those a run acts on
  // (tracedKeys). The trace must outlive the machine.
  void tapPolledKeys(Machine& machine);

  // False once a write has failed: nothing more is traced.
  bool tracing() const { return fd_ >= 0; }

 private:
  PortTrace(int fd, std::string path, Hooks hooks, std::unique_ptr<TraceFormat> format);
  void record(TraceRecord::Kind kind, uint16_t address, uint8_t value);
  void writeLine(const std::string& line);

  int fd_;
  std::string path_;
  Hooks hooks_;
  std::unique_ptr<TraceFormat> format_;
  int64_t startMicroseconds_;
  TraceState state_;
};
