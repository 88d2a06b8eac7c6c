#include "crossing/date_time_dialog.h"

#include <stdint.h>

#include "crossing/infraction_stamp.h"
#include "crossing/menus.h"
#include "crossing/screen_fields.h"
#include "realmode/console_codes.h"
#include "realmode/dos_calendar.h"
#include "realmode/realmode.h"

namespace {
const char currentDateText[] = "\r\nData atual: $";
const char newDateText[] = "\r\nNova data (DD/MM/AAAA): $";
const char currentTimeText[] = "\r\nHora atual: $";
const char newTimeText[] = "\r\nNova hora (HH:MM:SS): $";
const char cancelledText[] = "\r\nAlteracao cancelada\r\n$";
const char changedText[] = "\r\nData e hora atualizadas\r\n$";
const char dateFormText[] = "Use DD/MM/AAAA\r\n$";  // after invalidText, on the next line
const char timeFormText[] = "Use HH:MM:SS\r\n$";

// '9' stands for one digit; every other character must be typed as it is.
const char datePattern[] = "99/99/9999";
const char timePattern[] = "99:99:99";
const char patternDigit = '9';
const uint8_t patternNumbers = 3;
const uint8_t maxAnswerLength = sizeof datePattern - 1;

const uint8_t keyEnter = console::carriageReturn;
const uint8_t keyEscape = console::escape;
const uint8_t keyBackspace = console::backspace;
const uint8_t blank = ' ';

using dosCalendar::firstYear;
using dosCalendar::lastYear;
static_assert(firstYear > 1900 && lastYear < 2100, "isLeapYear's rule holds in the range");
const uint8_t daysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const uint8_t february = 2;
const uint8_t hoursPerDay = 24;
const uint8_t minutesPerHour = 60;
const uint8_t secondsPerMinute = 60;

// Only the first length keys of text are ever written and read.
struct Answer {
  uint8_t text[maxAnswerLength];
  uint8_t length = 0;
  bool cancelled = false;
};

bool isDigit(uint8_t key) { return key >= '0' && key <= '9'; }

// Takes the characters of the pattern's kinds (digits and its separator) up to its length.
bool fitsPattern(uint8_t key, const char* pattern) {
  if (isDigit(key)) return true;
  for (const char* p = pattern; *p != 0; ++p)
    if (*p != patternDigit && *p == key) return true;
  return false;
}

// The answer has room for one character a place of the pattern.
Answer readAnswer(const char* pattern) {
  Answer answer;
  for (;;) {
    uint8_t key = readKeyNoEcho();
    if (key == keyEnter) return answer;
    if (key == keyEscape) {
      answer.cancelled = true;
      return answer;
    }
    if (key == keyBackspace) {
      if (answer.length == 0) continue;
      --answer.length;
      writeChar(keyBackspace);  // one column back, blank the character, back again
      writeChar(blank);
      writeChar(keyBackspace);
    } else if (pattern[answer.length] != 0 && fitsPattern(key, pattern)) {
      answer.text[answer.length++] = key;
      writeChar(key);
    }
  }
}

// The pattern's numbers in order; false unless the answer matches the pattern exactly.
bool parseAnswer(const Answer& answer, const char* pattern, uint16_t numbers[patternNumbers]) {
  uint8_t index = 0;
  uint8_t field = 0;
  numbers[0] = 0;
  for (; pattern[index] != 0; ++index) {
    if (index >= answer.length) return false;
    uint8_t typed = answer.text[index];
    if (pattern[index] == patternDigit) {
      if (!isDigit(typed)) return false;
      numbers[field] = static_cast<uint16_t>(numbers[field] * 10 + (typed - '0'));
    } else {
      if (typed != static_cast<uint8_t>(pattern[index])) return false;
      numbers[++field] = 0;
    }
  }
  return index == answer.length;
}

// Within firstYear to lastYear every fourth year is a leap year, 2000 too (a multiple of 400).
bool isLeapYear(uint16_t year) { return year % 4 == 0; }

// numbers: day, month, year.
bool isRealDate(const uint16_t numbers[patternNumbers]) {
  uint16_t day = numbers[0], month = numbers[1], year = numbers[2];
  if (year < firstYear || year > lastYear || month < 1 || month > 12 || day < 1) return false;
  if (month == february && day == 29) return isLeapYear(year);
  return day <= daysInMonth[month - 1];
}

// numbers: hour, minute, second.
bool isRealTime(const uint16_t numbers[patternNumbers]) {
  return numbers[0] < hoursPerDay && numbers[1] < minutesPerHour && numbers[2] < secondsPerMinute;
}

// Below 100: two digits, a leading zero below 10.
void writeTwoDigits(uint8_t value) {
  if (value < 10) writeChar('0');
  writeDecimal(value);
}

void showCurrentDate() {
  SystemDate date = getSystemDate();
  writeTwoDigits(date.day);
  writeChar('/');
  writeTwoDigits(date.month);
  writeChar('/');
  writeDecimal(date.year);
}

// As the stamp shows it, one character at a time.
void showCurrentTime() {
  char text[sizeof "HH:MM:SS"];
  formatTime(text);
  for (const char* at = text; *at != 0; ++at) writeChar(static_cast<uint8_t>(*at));
}

// An answer that is no real date or time: the menus' rejection, then the form expected.
void rejectAnswer(const char* formText) {
  writeText(invalidText);
  writeText(formText);
}

// The dialogue's two questions, in order.
struct Question {
  const char* currentText;
  void (*showCurrent)();
  const char* newText;
  const char* pattern;
  const char* formText;
  bool (*isReal)(const uint16_t numbers[patternNumbers]);
};

const Question questions[] = {
    {currentDateText, showCurrentDate, newDateText, datePattern, dateFormText, isRealDate},
    {currentTimeText, showCurrentTime, newTimeText, timePattern, timeFormText, isRealTime},
};
const uint8_t dateQuestion = 0;
const uint8_t timeQuestion = 1;
const uint8_t questionCount = 2;

// One question: the current value, then the answer. An empty answer asks for no change.
Answer ask(const Question& question) {
  writeText(question.currentText);
  question.showCurrent();
  writeText(question.newText);
  return readAnswer(question.pattern);
}
}  // namespace

void dateTimeDialog() {
  uint16_t numbers[questionCount][patternNumbers] = {};
  bool answered[questionCount];
  const char* outcome = cancelledText;  // two empty answers change nothing, as Escape
  for (uint8_t q = 0; q < questionCount; ++q) {
    const Question& question = questions[q];
    Answer answer = ask(question);
    if (answer.cancelled) return writeText(cancelledText);
    answered[q] = answer.length != 0;
    if (answered[q]) outcome = changedText;
    if (answered[q] &&
        (!parseAnswer(answer, question.pattern, numbers[q]) || !question.isReal(numbers[q])))
      return rejectAnswer(question.formText);
  }

  const uint16_t* d = numbers[dateQuestion];
  const uint16_t* t = numbers[timeQuestion];
  SystemDate date{d[2], static_cast<uint8_t>(d[1]), static_cast<uint8_t>(d[0])};
  SystemTime time{static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]),
                  static_cast<uint8_t>(t[2])};
  if (answered[dateQuestion] && !setSystemDate(date)) return writeText(invalidText);
  if (answered[timeQuestion] && !setSystemTime(time)) return writeText(invalidText);
  writeText(outcome);
}
