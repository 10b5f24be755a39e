// The floor the program's main screen is measured against: an ncurses program that paints the same
// 80 x 25 screen, the same characters in the same colours (header and status line black on green,
// the text between bright white on blue), waits for a key and ends. The characters come from a
// picture of the program's main screen, one UTF-8 line a row, read before the terminal is set up.
//   main_screen_floor PICTURE
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: main_screen_floor PICTURE\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  std::FILE* file = std::fopen(argv[1], "r");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  constexpr int kRows = 25, kColumns = 80;
  std::vector<std::wstring> rows;
  char line[1024];
  while (rows.size() < kRows && std::fgets(line, sizeof line, file) != nullptr) {
    std::wstring row(sizeof line, L' ');
    const std::size_t length = std::mbstowcs(row.data(), line, row.size());
    row.resize(length == static_cast<std::size_t>(-1) ? 0 : length);
    while (!row.empty() && (row.back() == L'\n' || row.back() == L'\r')) row.pop_back();
    row.resize(kColumns, L' ');
    rows.push_back(row);
  }
  std::fclose(file);
  rows.resize(kRows, std::wstring(kColumns, L' '));

  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_BLACK, COLOR_GREEN);
  init_pair(2, COLORS >= 16 ? COLOR_WHITE + 8 : COLOR_WHITE, COLOR_BLUE);
  for (int row = 0; row < kRows; ++row) {
    attrset(COLOR_PAIR(row == 0 || row == kRows - 1 ? 1 : 2));
    // The last cell of the screen as curses can write it without scrolling.
    mvaddnwstr(row, 0, rows[static_cast<std::size_t>(row)].c_str(), row == kRows - 1 ? kColumns - 1 : kColumns);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
