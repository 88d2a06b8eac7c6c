// Setting the machine's date and time, for the infraction stamp.
#pragma once

// Shows the current date and asks for a new one ("DD/MM/AAAA"), then the same for the time
// ("HH:MM:SS"). Typed characters are echoed; Backspace edits, Enter accepts (an empty answer
// keeps that value; two empty answers are answered as a cancel), Escape cancels. A bad date or
// time gets invalidText and the form expected ("Use DD/MM/AAAA"), and changes nothing.
void dateTimeDialog();
