// The floor of crossing's start-up: a bare ncurses program that does what any program must to
// show a menu on a terminal (the locale, the terminal's description, the screen taken, one line
// written) and waits for a key. Built twice: as it is, and with C++'s standard library linked
// and used (WITH_CXX_LIBRARY), as every C++ program has it, for the share that its loading takes.
#include <curses.h>
#include <locale.h>

#ifdef WITH_CXX_LIBRARY
#include <string>
#endif

int main() {
  setlocale(LC_ALL, "");
#ifdef WITH_CXX_LIBRARY
  static const std::string menu = "Selecione sua opcao (1, 2 ou 3)";
  const char* line = menu.c_str();
#else
  const char* line = "Selecione sua opcao (1, 2 ou 3)";
#endif
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(22, 0, line);
  refresh();
  getch();
  endwin();
  return 0;
}
