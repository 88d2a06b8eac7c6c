/*
 * Runs a program against a virtual PC whose clock moves only as operations are made or waits are
 * skipped. Scheduled events lie in one list sorted by time, and each operation passes through
 * onCall, which advances the clock and applies the events that have come due. The run ends by an
 * exception thrown from inside an operation and caught in run, which then hands over the collected
 * result.
 */
#include "realmode/host/testing/scripted_machine.h"

#include <algorithm>
#include <limits>

#include "realmode/host/lab/port_trace.h"

namespace {
// It derives from nothing, so a handler for std::exception in the program does not catch it.
struct StopRun {};  // unwinds the program when the run ends
}  // namespace

ScriptedMachine::ScriptedMachine(SystemDate date, SystemTime time, int64_t microsecondsPerCall)
    : clock_(date, time, microsecondsPerCall), machine_(clock_, *this) {
  machine_.ports.addWriteTap([this](uint16_t port, uint8_t value) {
    result_.portWrites.push_back(PortWrite{clock_.elapsed(), port, value});
  });
}

ScriptedMachine::~ScriptedMachine() = default;

// The board is made and attached at the first request for its base, and later requests return the
// same one. A trace is tapped in only at that moment, so it has to be set before.
SimulatedBoard& ScriptedMachine::boardAt(uint16_t base) {
  std::unique_ptr<SimulatedBoard>& board = boards_[base];
  if (!board) {
    board = std::make_unique<SimulatedBoard>([this] { return clock_.elapsed(); });
    machine_.ports.attach(base, board::registerCount, *board);
    if (trace_) trace_->tapPort(machine_.ports, base);
  }
  return *board;
}

void ScriptedMachine::traceBoards(PortTrace& trace) {
  trace_ = &trace;
  trace.tapPolledKeys(machine_);
}

void ScriptedMachine::schedule(Event event) {
  // Stable, so that keys given for one instant arrive in the order given.
  auto place = std::upper_bound(events_.begin(), events_.end(), event.at,
                                [](int64_t at, const Event& e) { return at < e.at; });
  events_.insert(place, event);
}

void ScriptedMachine::typeAt(int64_t at, const std::string& keys) {
  for (char key : keys) schedule(Event{at, Event::key, static_cast<uint8_t>(key), 0});
}

void ScriptedMachine::sensorsAt(int64_t at, uint8_t lines, uint16_t boardBase) {
  // Makes the board now, because applyDueEvents uses the entry in boards_ without checking that it
  // exists.
  boardAt(boardBase);
  schedule(Event{at, Event::sensors, lines, boardBase});
}

void ScriptedMachine::pulseAt(int64_t at, uint8_t lines, uint16_t boardBase) {
  boardAt(boardBase);
  schedule(Event{at, Event::pulse, lines, boardBase});
}

void ScriptedMachine::snapshotAt(int64_t at) { schedule(Event{at, Event::snapshot, 0, 0}); }

void ScriptedMachine::applyDueEvents() {
  for (; nextEvent_ < events_.size() && events_[nextEvent_].at <= clock_.elapsed(); ++nextEvent_) {
    const Event& e = events_[nextEvent_];
    switch (e.kind) {
      case Event::key:
        // Even with room in the queue a key goes through typedAhead_, so it cannot overtake keys
        // that still wait there.
        typedAhead_.push_back(e.value);
        break;
      case Event::sensors:
        boards_[e.boardBase]->setSensorLines(e.value);
        break;
      case Event::pulse:
        // The pulse is given its scheduled instant, not the clock's: with 10 microseconds per
        // call, one set for 25 is applied at 30 but still counts from 25.
        boards_[e.boardBase]->pulse(e.value, e.at);
        break;
      case Event::snapshot:
        result_.snapshots[e.at] = snapshotOf(machine_.screen);
        break;
    }
  }
  typeIntoQueue();
  int64_t nextAt =
      nextEvent_ < events_.size() ? events_[nextEvent_].at : std::numeric_limits<int64_t>::max();
  // With the next event at 500 and the limit at 300 this is 300, so onCall needs one comparison to
  // know that nothing is due.
  nextStop_ = std::min(nextAt, limit_);
}

void ScriptedMachine::typeIntoQueue() {
  while (!typedAhead_.empty() && machine_.keys.push(typedAhead_.front())) typedAhead_.pop_front();
}

void ScriptedMachine::onCall() {
  ++result_.operations;
  clock_.passCall();
  if (!typedAhead_.empty()) typeIntoQueue();
  if (clock_.elapsed() < nextStop_) return;
  // Events come before the limit's test, so a snapshot set for exactly the limit is still taken.
  applyDueEvents();
  if (clock_.elapsed() >= limit_) stop(Ending::timeLimit);
}

void ScriptedMachine::awaitKey() {
  auto nextKey = std::find_if(events_.begin() + static_cast<ptrdiff_t>(nextEvent_), events_.end(),
                              [](const Event& e) { return e.kind == Event::key; });
  // With no key left the run ends at the present instant, and later sensor events and snapshots
  // are not applied.
  if (nextKey == events_.end()) stop(Ending::awaitingKey);
  // A key at the limit itself counts as too late: the run ends there with timeLimit.
  if (nextKey->at >= limit_) {
    clock_.advanceTo(limit_);
    applyDueEvents();
    stop(Ending::timeLimit);
  }
  clock_.advanceTo(nextKey->at);
  applyDueEvents();
}

// The program's next operation comes at the first instant that can bring a change: the
// machine's, or the script's next event.
void ScriptedMachine::awaitChange() {
  // At 1000 with a tick due in 400 and an event at 1200, the next call comes at 1200.
  clock_.nextCallAt(std::min(clock_.elapsed() + machine_.microsecondsUntilNextChange(), nextStop_));
}

void ScriptedMachine::exitProgram(uint8_t exitCode) {
  result_.exitCode = exitCode;
  stop(Ending::terminated);
}

void ScriptedMachine::stop(Ending ending) {
  result_.ending = ending;
  throw StopRun{};
}

RunResult ScriptedMachine::run(int64_t limit, const std::function<void()>& program) {
  // Must precede applyDueEvents, which derives nextStop_ from it. Events at instant 0 take effect
  // before the program's first operation.
  limit_ = limit;
  boardAt(parallel_ports::lpt1);
  applyDueEvents();
  installMachine(machine_);
  try {
    program();
    result_.ending = Ending::terminated;  // a program that returns ends as if with exit code 0
  } catch (const StopRun&) {
  }
  // Reached for each of the endings; any other exception leaves run without a result. The result
  // is moved out, which is why a machine runs once.
  result_.endedAt = clock_.elapsed();
  result_.finalScreen = snapshotOf(machine_.screen);
  return std::move(result_);
}
