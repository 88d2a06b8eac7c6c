// The picture of the crossing, written once at the start of every run.
#pragma once

// Writes the picture as console text right after the run's header; afterwards the header
// stands on row 1, the picture on rows 2 to 23 and the cursor at row 24, column 0, whatever
// row the header started on (the 23 line breaks scroll the screen into place).
void drawCrossing();
