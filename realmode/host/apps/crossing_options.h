// The machine options of the host executable crossing: which device sits at which
// parallel-port address, an optional trace file, how the output looks off a terminal, how
// fast the PC's clock runs, the traffic on the simulated board's sensors, and a simulated
// run on virtual time. They configure the virtual PC only; the program itself never sees them.
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/apps/command_line.h"
#include "realmode/parallel_ports.h"

constexpr uint16_t defaultBoardBase = parallel_ports::lpt1;
constexpr int maxSpeed = 100;
constexpr double maxVehiclesPerMinute = 60;
constexpr double defaultRedRunnerShare = 0.02;

struct ParportOption {
  uint16_t base;
  std::string device;  // e.g. /dev/parport0
};

struct TrafficOptions {
  bool on = false;                       // --traffic given
  double vehiclesPerMinute[2] = {0, 0};  // road LO, road NS, of the PC's time
  double redRunnerShare = defaultRedRunnerShare;
  bool redRunnersGiven = false;
  bool seedGiven = false;
  uint64_t seed = 0;
};

struct CrossingOptions {
  Request request = Request::run;
  bool board = true;  // a simulated board at boardBase
  uint16_t boardBase = defaultBoardBase;
  bool boardGiven = false;  // --board on the command line
  std::vector<ParportOption> parports;
  std::string traceFile;     // empty: no trace
  bool finalScreen = false;  // off a terminal: the final screen instead of the console stream
  int speed = 1;             // the PC's clock runs this many times as fast as real time
  TrafficOptions traffic;
  int64_t simulateMicroseconds = 0;  // > 0: a simulated run of that long, no terminal
  bool json = false;                 // the simulated run's summary as JSON
};

struct ParsedOptions {
  CrossingOptions options;
  std::string error;  // one line without the program's name; empty when the options are good
};

// The command line without the program's name, in; the options or the error, out.
ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments);
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& crossingOptionTable();
// A base address as the options write it: hexadecimal, with or without 0x or a trailing h.
// False when it is not one, or when its two registers do not fit below 10000h.
bool parsePortBase(const std::string& text, uint16_t& base);
// A length of time as --simulate takes it: a whole number and s, m or h ("45s", "90m", "8h").
bool parseDuration(const std::string& text, int64_t& microseconds);
std::string crossingUsage();
