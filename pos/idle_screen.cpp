#include "pos/idle_screen.h"

#include <cstdint>

#include "common/kit/screen_kit.h"

namespace pos {

void IdleScreen() {
  MakeTimeText();
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kGreen);
  ClearWindow();
  HideCursor();
  // The prompt steps down a row and 19 columns to the right each round, jumping back
  // left before it would run past column 79.
  std::int16_t x = 1;
  std::int16_t y = 1;
  for (;;) {
    y += 1;
    x += 19;
    WriteAt(x, y, "Press  SP  code. Time = " + IntText(Hour, 3) + cp437::kAlmostEqual + MinuteText);
    PauseMs(MediumPause);
    GotoXY(x, y);
    ClearToEndOfRow();
    PauseMs(LongPause);
    if (x >= 35) x -= 52;
    // The key is left waiting: it is the next sale's sales-person key.
    if (y == 24 || KeyWaiting()) break;
  }
  ShowCursor();
}

}  // namespace pos
