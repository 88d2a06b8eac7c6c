// The trace as a Value Change Dump (IEEE 1364), in microseconds: each lamp's data line and each
// sensor line as a wire, the data register and the sensor value as numbers, and the keys of a
// run as events. The two registers are real-valued variables rather than bit vectors: Debian
// 12's sigrok (libsigrok 0.5.2, under sigrok-cli and PulseView) stops reading a file at its
// first bit-vector value, and skips real values, so every tool reads the whole file.
#include <stdio.h>

#include <vector>

#include "realmode/board_protocol.h"
#include "realmode/host/lab/trace_format.h"

namespace {
constexpr char firstIdentifier = '!';

// A status register bit as the sensor value holds it.
constexpr uint8_t sensorLine(uint8_t statusBit) { return statusBit >> board::sensorShift; }

// A wire follows one bit of the data register or of the sensor value.
struct Wire {
  const char* name;
  bool ofData;  // else of the sensor value
  uint8_t mask;
};

const Wire wires[] = {
    {"d0_ns_open", true, board::lampNSOpen},
    {"d1_lo_open", true, board::lampLOOpen},
    {"d2_infraction", true, board::lampInfraction},
    {"sensor0_select", false, sensorLine(board::statusSelect)},
    {"sensor1_paper_end", false, sensorLine(board::statusPaperEnd)},
    {"sensor2_ack", false, sensorLine(board::statusAck)},
    {"sensor3_busy", false, sensorLine(board::statusBusy)},  // as the register reads it
};
constexpr int wireCount = sizeof wires / sizeof wires[0];
constexpr int dataIndex = wireCount;  // the two numbers follow the wires, then the keys
constexpr int sensorsIndex = wireCount + 1;
constexpr int firstKeyIndex = wireCount + 2;

std::string identifier(int index) { return std::string(1, char(firstIdentifier + index)); }

uint8_t source(const Wire& wire, const TraceState& state) {
  return wire.ofData ? state.data : state.sensors;
}

class VcdTraceFormat : public TraceFormat {
 public:
  std::string header(const std::vector<std::string>& notes) override {
    std::string text = "$version crossing port trace $end\n";
    for (const std::string& note : notes) text += "$comment " + note + " $end\n";
    text += "$timescale 1 us $end\n$scope module parport $end\n";
    for (int i = 0; i < wireCount; ++i)
      text += "$var wire 1 " + identifier(i) + " " + wires[i].name + " $end\n";
    text += "$var real 64 " + identifier(dataIndex) + " data $end\n";
    text += "$var real 64 " + identifier(sensorsIndex) + " sensors $end\n";
    for (int k = 0; k < tracedKeyCount; ++k)
      text += "$var event 1 " + identifier(firstKeyIndex + k) + " key_" + char(tracedKeys[k].code) +
              " $end\n";
    text += "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
    for (int i = 0; i < wireCount; ++i) text += wireValue(i, source(wires[i], shown_));
    text += number(dataIndex, shown_.data) + number(sensorsIndex, shown_.sensors) + "$end\n";
    return text;
  }

  std::string text(const TraceRecord& record, const TraceState& after) override {
    std::string changes;
    for (int i = 0; i < wireCount; ++i) {
      uint8_t now = source(wires[i], after);
      if ((now ^ source(wires[i], shown_)) & wires[i].mask) changes += wireValue(i, now);
    }
    if (after.data != shown_.data) changes += number(dataIndex, after.data);
    if (after.sensors != shown_.sensors) changes += number(sensorsIndex, after.sensors);
    if (record.kind == TraceRecord::key) changes += '1' + identifier(keyIndex(record.value)) + '\n';
    shown_ = after;
    if (changes.empty() && record.kind != TraceRecord::end) return "";
    return timestamp(record.microseconds) + changes;
  }

 private:
  static std::string wireValue(int index, uint8_t source) {
    char line[8];
    snprintf(line, sizeof line, "%c%c\n", (source & wires[index].mask) ? '1' : '0',
             firstIdentifier + index);
    return line;
  }
  static std::string number(int index, uint8_t value) {
    char line[16];
    snprintf(line, sizeof line, "r%u %c\n", value, firstIdentifier + index);
    return line;
  }
  static int keyIndex(uint8_t key) {
    int k = 0;
    while (k + 1 < tracedKeyCount && tracedKeys[k].code != key) ++k;
    return firstKeyIndex + k;
  }
  // A new instant is written once; records at the same instant share it.
  std::string timestamp(int64_t microseconds) {
    if (microseconds <= lastInstant_) return "";
    lastInstant_ = microseconds;
    char line[24];
    snprintf(line, sizeof line, "#%lld\n", static_cast<long long>(microseconds));
    return line;
  }

  TraceState shown_;
  int64_t lastInstant_ = 0;
};
}  // namespace

std::unique_ptr<TraceFormat> vcdTraceFormat() { return std::make_unique<VcdTraceFormat>(); }
