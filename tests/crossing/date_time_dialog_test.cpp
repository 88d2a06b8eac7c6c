// Setting the date and the time from the configuration menu, seen on the console and in the
// stamp of the next infraction.
#include <gtest/gtest.h>

#include <string>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/crossing/crossing_texts.h"

namespace {

BOTH_BUILDS_SUITE(DateTimeDialogue, CrossingScenario);

// Both prompts quote the scenario's default clock. The keys are typed at instant 0, so the time
// prompt still expects second 00.
const std::string askDate = "\r\nData atual: 22/12/2026\r\nNova data (DD/MM/AAAA): ";
const std::string askTime = "\r\nHora atual: 10:00:00\r\nNova hora (HH:MM:SS): ";
const std::string changed = "\r\nData e hora atualizadas\r\n";
const std::string cancelled = "\r\nAlteracao cancelada\r\n";
// The default 10:00:00 plus 2.5 s, with the fraction dropped.
const std::string unchangedStamp = "22/12/26  10:00:02";
// A bad answer: the menus' rejection, and the form expected on the next line.
const std::string badDate = texts::invalid + "Use DD/MM/AAAA\r\n";
const std::string badTime = texts::invalid + "Use HH:MM:SS\r\n";

// Enter is left out of the expected console text: the answer is followed directly by the next
// text, which brings its own line break.
struct DialogueCase {
  const char* what;
  std::string keys;     // typed in the dialogue
  std::string console;  // what the dialogue writes, up to the configuration menu again
  std::string stamp;    // of an infraction 2.5 s into the run that follows
};

// The date is checked before the time is asked, so a bad one ends the dialogue without askTime.
// Nothing is set until both answers are accepted: 25/12/2030 followed by 24:00:00 leaves the stamp
// at 22/12/26. An empty answer keeps the current value, and two of them count as a cancellation.
// Characters other than digits and the field's separator are dropped, so 2x5/1:2/20a30 reads
// 25/12/2030, and an eleventh date character is ignored.
const DialogueCase dialogueCases[] = {
    {"date and time", "25/12/2030\r08:30:00\r",
     askDate + "25/12/2030" + askTime + "08:30:00" + changed, "25/12/30  08:30:02"},
    {"Escape at the date", "\x1b", askDate + cancelled, unchangedStamp},
    {"Escape at the time keeps the new date out", "25/12/2030\r\x1b",
     askDate + "25/12/2030" + askTime + cancelled, unchangedStamp},
    {"a day the month does not have", "31/02/2027\r", askDate + "31/02/2027" + badDate,
     unchangedStamp},
    {"29 February of a leap year", "29/02/2028\r\r", askDate + "29/02/2028" + askTime + changed,
     "29/02/28  10:00:02"},
    {"29 February of another year", "29/02/2027\r", askDate + "29/02/2027" + badDate,
     unchangedStamp},
    {"29 February of a century year that 400 divides", "29/02/2000\r\r",
     askDate + "29/02/2000" + askTime + changed, "29/02/00  10:00:02"},
    {"a year before the clock's range", "31/12/1979\r", askDate + "31/12/1979" + badDate,
     unchangedStamp},
    {"a year after the clock's range", "01/01/2100\r", askDate + "01/01/2100" + badDate,
     unchangedStamp},
    {"month 13", "01/13/2030\r", askDate + "01/13/2030" + badDate, unchangedStamp},
    {"day 0", "00/12/2030\r", askDate + "00/12/2030" + badDate, unchangedStamp},
    {"digits missing", "1/1/2027\r", askDate + "1/1/2027" + badDate, unchangedStamp},
    {"a bad time keeps the good date out", "25/12/2030\r24:00:00\r",
     askDate + "25/12/2030" + askTime + "24:00:00" + badTime, unchangedStamp},
    {"minute 60 keeps the good date out", "25/12/2030\r12:60:00\r",
     askDate + "25/12/2030" + askTime + "12:60:00" + badTime, unchangedStamp},
    {"second 60 keeps the good date out", "25/12/2030\r12:00:60\r",
     askDate + "25/12/2030" + askTime + "12:00:60" + badTime, unchangedStamp},
    {"time digits missing", "\r12:5:00\r", askDate + askTime + "12:5:00" + badTime, unchangedStamp},
    {"an empty date keeps it, the time alone changes", "\r23:59:30\r",
     askDate + askTime + "23:59:30" + changed, "22/12/26  23:59:32"},
    {"two empty answers change nothing and say so", "\r\r", askDate + askTime + cancelled,
     unchangedStamp},
    {"an empty time keeps it", "01/06/2031\r\r", askDate + "01/06/2031" + askTime + changed,
     "01/06/31  10:00:02"},
    {"Backspace takes back the last character", "26\b5/12/2030\r\r",
     askDate + "26\b \b5/12/2030" + askTime + changed, "25/12/30  10:00:02"},
    {"Backspace with nothing typed does nothing", "\b25/12/2030\r\r",
     askDate + "25/12/2030" + askTime + changed, "25/12/30  10:00:02"},
    {"letters and the other separator are not taken", "2x5/1:2/20a30\r\r",
     askDate + "25/12/2030" + askTime + changed, "25/12/30  10:00:02"},
    {"nothing beyond the field's length", "25/12/20301\r\r",
     askDate + "25/12/2030" + askTime + changed, "25/12/30  10:00:02"},
};

// Each case gets a run of its own. Keys 2 and 1 open the dialogue, the case's keys answer it, then
// 3 returns to the main menu and 1 starts the lights. The s at 2.5 s is a vehicle on road NS while
// LO is open, so it leaves a stamp, which the snapshot at 3 s shows.
TEST_P(DateTimeDialogue, AnswersAndTheirEffectOnTheStamp) {
  for (const DialogueCase& c : dialogueCases) {
    RunResult result = runScenario(
        Scenario{.keys = {{0, "21" + c.keys + "31"}, {seconds(2) + milliseconds(500), "s"}},
                 .snapshots = {seconds(3)},
                 .limit = seconds(4)});
    // The first configuration menu is the one the dialogue was chosen from; the search from start
    // finds the one it returns to, so the text between is the dialogue's alone.
    const size_t start = result.console.find(texts::config) + texts::config.size();
    const size_t end = result.console.find(texts::config, start);
    // With npos the substr below would take the rest of the console, so the test stops here and
    // later cases do not run.
    ASSERT_NE(end, std::string::npos) << c.what << ": back to the configuration menu";
    EXPECT_EQ(result.console.substr(start, end - start), c.console) << c.what;
    EXPECT_EQ(cellsAt(snapshotAt(result, seconds(3)), stampPos, 18), c.stamp) << c.what;
  }
}

TEST_P(DateTimeDialogue, ShowsTheCurrentValuesWithLeadingZeros) {
  // One-digit values show whether the zeros are added. The lone Enter keeps the date and brings up
  // the time prompt, where the program is left waiting.
  RunResult result = runScenario(Scenario{
      .keys = {{0, "21\r"}}, .limit = seconds(1), .date = {2031, 2, 3}, .time = {4, 5, 6}});
  EXPECT_NE(result.console.find("\r\nData atual: 03/02/2031\r\nNova data (DD/MM/AAAA): "
                                "\r\nHora atual: 04:05:06\r\n"),
            std::string::npos);
}

}  // namespace
