// The floor the program's start-up is measured against: a trivial ncurses program that starts,
// paints a full 80 x 25 screen (a coloured header and status line, text between), waits for a key
// and ends.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_BLACK, COLOR_GREEN);
  init_pair(2, COLOR_WHITE, COLOR_BLUE);
  // Only the last row names the status line, so that what the benchmark waits for is on the
  // terminal once the whole screen is.
  for (int row = 0; row < 25; ++row) {
    const bool bar = row == 0 || row == 24;
    attrset(COLOR_PAIR(bar ? 1 : 2));
    mvprintw(row, 0, "%-80.80s", row == 0    ? " The header line of the floor program"
                                 : row == 24 ? " The status line of the floor program"
                                             : " - a line of text, about as long as the lines of the program's first screen");
  }
  refresh();
  getch();
  endwin();
  return 0;
}
