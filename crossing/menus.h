// The console dialogue: banner, main menu, configuration and port selection. Every choice is
// one key read without echo; texts continue from wherever the cursor stands.
#pragma once

#include <stdint.h>

extern const char invalidText[];

void showBanner();
// Returns when a run has ended, for the banner to be written again; choice "3" terminates.
void mainMenu();
// Returns to the main menu.
void configMenu();
void selectPort();
