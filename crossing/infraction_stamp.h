// The date and time of the last infraction, written at stampPos.
#pragma once

// Display fields, each a DollarText filled in place: "DD/MM/YY", a character 0, TAB; and
// "HH:MM:SS", a character 0. At program start the date field holds 8 blanks and two TABs,
// the time field 9 blanks.
extern char dateField[];
extern char timeField[];

void resetStampFields();
void stampInfraction();
void formatDate(char* field);
void formatTime(char* field);
