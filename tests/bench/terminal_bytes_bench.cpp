// Bytes the terminal backend writes to a real (pseudo-)terminal: for one keystroke
// echoed in the article-code field, and for full-screen redraws. Run it by hand; it
// prints a small table and times nothing.

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "tests/platform/pty_terminal.h"

namespace {

void DrawCounterScreen() {
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  MakeDateText();
  MakeTimeText();
  WriteDateTimeLine();
  for (int row = 3; row <= 12; ++row) WriteAt(4, row, "A00001 ARTICLE DESCRIPTION TEXT      2     12.50     25.00");
  SetWindow(1, 1, 80, 25, 4, 14);
  WriteAt(4, 20, "Item Code or `F` >");
  SetWindow(1, 1, 80, 25, 1, 15);
}

// Every cell gets another character and colour than it had.
void DrawBusyScreen(int seed) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const int n = row * 80 + column + seed;
      Screen().Put(column, row, Cell{static_cast<std::uint8_t>('!' + n % 90), static_cast<std::uint8_t>(n % 128)});
    }
  }
}

struct Figures {
  std::size_t counter_screen = 0, keystroke = 0, busy_screen = 0, idle = 0;
};

Figures Measure(const char* term) {
  PtyTerminal pty(term, 80, 25);
  Figures f;
  DrawCounterScreen();
  f.counter_screen = pty.Present().size();
  f.idle = pty.Present().size();

  SetWindow(23, 20, 78, 20, 1, 15);  // the code field: its six positions from column 23
  const std::string typed = "A00001";
  std::vector<std::size_t> per_key;
  std::thread typist([&] {
    pty.Drain();  // the field's first cursor placement
    for (char c : typed) {
      pty.Type(std::string(1, c));
      per_key.push_back(pty.Drain().size());
    }
  });
  ReadCode();
  typist.join();
  std::size_t total = 0;
  for (std::size_t n : per_key) total += n;
  f.keystroke = per_key.empty() ? 0 : total / per_key.size();

  DrawBusyScreen(1);
  pty.Present();
  DrawBusyScreen(2);
  f.busy_screen = pty.Present().size();
  return f;
}

}  // namespace

int main() {
  std::printf("%-16s %14s %14s %16s %12s\n", "terminal", "keystroke", "counter screen", "every cell new", "no change");
  for (const char* term : {"xterm-256color", "linux"}) {
    const Figures f = Measure(term);
    std::printf("%-16s %14zu %14zu %16zu %12zu\n", term, f.keystroke, f.counter_screen, f.busy_screen, f.idle);
  }
  std::printf("(bytes written to the terminal; keystroke = mean echo of one key in the code field)\n");
  return 0;
}
