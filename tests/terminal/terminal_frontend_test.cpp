// The terminal front end on a pseudo-terminal: the glyphs it sends, that it sends only what
// changed, the panel, the message on a small terminal, the keys it puts in the queue, and that
// its timed waits end on time.
#include "realmode/host/frontends/terminal_frontend.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <functional>

#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/rig/board_watch.h"
#include "realmode/host/testing/pty_terminal.h"

namespace {

// A virtual PC shown on a pseudo-terminal of the given size.
struct Fixture {
  Fixture(int rows, int columns, const char* locale = "C.UTF-8")
      : pty(rows, columns, locale), machine(time, pty.frontend) {
    machine.ports.attach(0x378, board::registerCount, board);
    pty.frontend.attach(machine, &watch);
  }
  std::string render() {
    pty.frontend.render();
    return pty.output();
  }
  void write(ScreenPos at, const std::string& text) {
    machine.screen.setCursor(at);
    for (char c : text) machine.screen.write(static_cast<uint8_t>(c));
  }

  PtyTerminal pty;
  HostTimeSource time;
  Machine machine;
  int64_t pcNow = 0;  // the board's clock, moved by the tests
  SimulatedBoard board{[this] { return pcNow; }};
  BoardWatch watch{machine, PanelBoard{&board, 0x378, &board, ""}, LabReadout{}};
};

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Reads the typed input until `arrived` holds: bytes written to the master reach the front end
// a moment later. The limit only ends a test whose input never comes.
bool readInputUntil(Fixture& f, const std::function<bool()>& arrived) {
  constexpr int64_t limitMicroseconds = 30 * 1000000;
  const int64_t giveUpAt = monotonicMicroseconds() + limitMicroseconds;
  for (;;) {
    f.pty.frontend.readInput();
    if (arrived()) return true;
    if (monotonicMicroseconds() > giveUpAt) return false;
    usleep(1000);
  }
}

// Its waits end on time, not up to Linux's default timer slack of 50 us late: the end of a
// sensor pulse and the next tick reach the program when they come.
TEST(TerminalFrontend, TimedWaitsEndOnTime) {
  constexpr int defaultSlackNanoseconds = 50000;
  prctl(PR_SET_TIMERSLACK, 0UL);  // back to the default, whatever ran before
  ASSERT_EQ(prctl(PR_GET_TIMERSLACK), defaultSlackNanoseconds);
  Fixture f(25, 80);
  EXPECT_LT(prctl(PR_GET_TIMERSLACK), defaultSlackNanoseconds);
}

TEST(TerminalFrontend, SendsCodePage437GlyphsAsUtf8) {
  Fixture f(25, 80);
  f.write({4, 28}, "\xDB\xDC\xB3\x82");
  std::string sent = f.render();
  EXPECT_TRUE(contains(sent, "█▄│é")) << sent;
}

TEST(TerminalFrontend, ANonUtf8LocaleGetsLineDrawingAndAsciiStandInsAndANotice) {
  Fixture f(25, 112, "C");
  f.write({4, 28}, "\xDB\xDC\xB3\x82\x7F");  // █ ▄ │ é ⌂
  f.board.write(board::dataRegister, 0x06);
  std::string sent = f.render();
  for (unsigned char byte : sent) ASSERT_LT(byte, 0x80) << "a byte outside ASCII: " << sent;
  // xterm has no block in its line-drawing set: curses gives #; then ▄ and │ from that set
  // (s and x between its shift in and out), é and ⌂ as ASCII.
  EXPECT_TRUE(contains(sent, "#\x1b(0")) << sent;
  EXPECT_TRUE(contains(sent, "sx\x1b(Be^")) << sent;
  EXPECT_TRUE(contains(sent, "Board at 378h")) << sent;
  testing::internal::CaptureStderr();
  f.pty.frontend.close();
  f.pty.frontend.close();
  std::string notice = testing::internal::GetCapturedStderr();
  EXPECT_EQ(notice,
            "crossing: the terminal's character set is ANSI_X3.4-1968, not UTF-8: the IBM PC "
            "characters that it lacks were drawn with its line-drawing set or ASCII stand-ins\n")
      << "said once";
}

TEST(TerminalFrontend, SendsNothingForUnchangedCellsAndLittleForOneChange) {
  Fixture f(25, 80);
  f.write({14, 36}, "A");
  f.render();
  f.write({14, 36}, "A");  // written again, unchanged
  EXPECT_EQ(f.render(), "");
  f.write({14, 36}, "F");
  std::string sent = f.render();
  EXPECT_TRUE(contains(sent, "F"));
  EXPECT_LE(sent.size(), 16u) << "one changed cell: a cursor move and the character";
}

TEST(TerminalFrontend, PanelBesideTheScreenFollowsTheBoardAndTheProgram) {
  Fixture f(25, 112);
  std::string first = f.render();
  EXPECT_TRUE(contains(first, "Board at 378h (simulated)"));
  EXPECT_TRUE(contains(first, "No port is driven yet.")) << first;
  EXPECT_TRUE(contains(first, "Menu keys:")) << first;

  f.machine.ports.out(0x378, 0x06);  // what the program writes to the port starts a run
  std::string changed = f.render();
  EXPECT_TRUE(contains(changed, "\x1b[33m●")) << "the infraction lamp lit yellow: " << changed;
  EXPECT_TRUE(contains(changed, "Program drives 378h.")) << changed;
  EXPECT_TRUE(contains(changed, "a, F1  vehicle on road LO")) << changed;
  EXPECT_FALSE(contains(changed, "Board at")) << "unchanged panel lines are not sent again";

  f.machine.ports.out(0x278, 0x02);
  EXPECT_TRUE(contains(f.render(), ", not 378h")) << "the board is not driven";

  f.machine.keys.push('3');  // so that the wait for a key returns at once
  f.pty.frontend.awaitKey();
  EXPECT_TRUE(contains(f.pty.output(), "No run: lamps as last set."))
      << "waiting for a key ends the run";
}

TEST(TerminalFrontend, SmallTerminalGetsAMessageInsteadOfThePicture) {
  Fixture f(20, 70);
  f.write({4, 28}, "\xDB");
  std::string sent = f.render();
  EXPECT_TRUE(contains(sent, "crossing needs a terminal of at least 80x24")) << sent;
  EXPECT_FALSE(contains(sent, "█"));
}

// The default size of most terminal emulators shows the program: the menu at start, its last
// blank row left out; once a hidden row holds text, the last row says which rows are hidden.
TEST(TerminalFrontend, ATerminalOf24RowsShowsTheScreenAndSaysWhatItHides) {
  Fixture f(24, 80);
  f.write({0, 0}, "Professor: Fulano de Tal");
  f.write({9, 0}, "Selecione sua opcao (1, 2 ou 3)");
  std::string menu = f.render();
  EXPECT_TRUE(contains(menu, "Professor: Fulano de Tal")) << menu;
  EXPECT_TRUE(contains(menu, "Selecione sua opcao (1, 2 ou 3)")) << menu;
  EXPECT_FALSE(contains(menu, "needs")) << menu;
  EXPECT_FALSE(contains(menu, "not shown")) << "nothing hidden but a blank row: " << menu;

  f.write({24, 0}, "last row");  // the cursor ends on the last row, under the first's text
  std::string moved = f.render();
  EXPECT_TRUE(contains(moved, "last row")) << moved;
  EXPECT_TRUE(contains(moved, "Screen rows 1-2 not shown")) << moved;
  EXPECT_FALSE(contains(moved, "Professor")) << "row 1 is hidden: " << moved;
}

TEST(TerminalFrontend, TypedKeysReachTheQueueAsTheirCodes) {
  Fixture f(25, 80);
  f.pty.type("1q\r\x7f\x1bOA\xc3\xa9");  // 1, q, Enter, Backspace, cursor up (xterm), é
  const std::vector<uint8_t> expected{'1', 'q', 0x0D, 0x08, 0x82};
  std::vector<uint8_t> keys;
  readInputUntil(f, [&] {
    while (!f.machine.keys.empty()) keys.push_back(f.machine.keys.take());
    return keys.size() >= expected.size();
  });
  EXPECT_EQ(keys, expected);
}

TEST(TerminalFrontend, FunctionKeysPulseTheSensorLines) {
  Fixture f(25, 80);
  f.pty.type("\x1bOQ");  // F2 on an xterm
  readInputUntil(f, [&] { return f.board.sensorLines() != board::sensorsNone; });
  EXPECT_EQ(f.board.sensorLines(), board::sensorsVehicleNS);
  EXPECT_TRUE(f.machine.keys.empty()) << "a function key delivers no code";
  f.pcNow += sensorPulseMicroseconds - 1;
  EXPECT_EQ(f.board.sensorLines(), board::sensorsVehicleNS) << "still standing";
  f.pcNow += 1;
  EXPECT_EQ(f.board.sensorLines(), board::sensorsNone) << "half a second of the board's time";
}

TEST(TerminalFrontend, CtrlCEndsTheProgramWithStatus130) {
  Fixture f(25, 80);
  f.pty.type("\x03");
  try {
    readInputUntil(f, [] { return false; });
    FAIL() << "Ctrl-C did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, interruptedExitStatus);
  }
}

// A terminal that closes under the program ends it as the hang-up signal would, whichever of
// the two the program notices first.
TEST(TerminalFrontend, AClosedTerminalEndsTheProgramAsItsHangUp) {
  Fixture f(25, 80);
  f.render();
  f.pty.output();
  f.pty.hangUp();
  testing::internal::CaptureStderr();
  try {
    f.pty.frontend.awaitKey();
    FAIL() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 128 + SIGHUP);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "crossing: the terminal has gone away\n");
}

}  // namespace
