#include "crossing/infraction_stamp.h"

#include <stdint.h>

#include "crossing/crossing_state.h"
#include "realmode/realmode.h"

namespace {
const char blankDateField[] = "        \t\t$";
const char blankTimeField[] = "         $";
const char dateSeparator = '/';
const char timeSeparator = ':';
const char numberEnd = 0;  // shows as a blank cell

// Two digits and a character 0 after them; returns where the character 0 stands, so that a
// following separator overwrites it.
char* putTwoDigits(char* at, uint8_t value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
  at[2] = numberEnd;
  return at + 2;
}

// Fills "NN?NN?NN" and a character 0 from the field's first character.
void putThreeNumbers(char* field, uint8_t first, uint8_t second, uint8_t third, char separator) {
  char* at = putTwoDigits(field, first);
  *at++ = separator;
  at = putTwoDigits(at, second);
  *at++ = separator;
  putTwoDigits(at, third);
}

void copyText(char* to, const char* from) {
  while ((*to++ = *from++) != 0) {
  }
}
}  // namespace

char dateField[sizeof blankDateField];
char timeField[sizeof blankTimeField];

void resetStampFields() {
  copyText(dateField, blankDateField);
  copyText(timeField, blankTimeField);
}

void formatDate(char* field) {
  SystemDate date = getSystemDate();
  putThreeNumbers(field, date.day, date.month, static_cast<uint8_t>(date.year % 100),
                  dateSeparator);
}

void formatTime(char* field) {
  SystemTime time = getSystemTime();
  putThreeNumbers(field, time.hour, time.minute, time.second, timeSeparator);
}

void stampInfraction() {
  setCursor(stampPos);
  formatDate(dateField);
  writeText(dateField);
  formatTime(timeField);
  writeText(timeField);
}
