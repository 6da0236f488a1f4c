#include "office/office_finish.h"

#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/office_tones.h"

namespace office {

void OfficeFinishScreen() {
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  SetWindow(21, 11, 59, 13, 4, 15);
  ClearWindow();
  SetWindow(1, 1, 80, 25, 4, 15);
  DrawDoubleFrame(22, 11, 58, 13, 4, 15);
  WriteAt(23, 12, "   *  *  *  F I N I S H  *  *  *   ");
  SetWindow(1, 1, 80, 25, 1, 0);
  WriteAt(60, 11, "\xDC");
  WriteAt(60, 12, "\xDB");
  WriteAt(60, 13, "\xDB");
  GotoXY(22, 14);
  WriteRepeated(223, 39);
  SetWindow(1, 1, 80, 25, 1, 15);
  WriteAt(50, 20, "   Version:   Jan-94");
  // The key is only tested for: it stays in the keyboard buffer when the program ends.
  do {
    SoundTone(750, 500);
    SoundTone(1000, 500);
    SoundTone(1300, 700);
    SetWindow(1, 1, 80, 25, 15, 0);
    WriteAt(32, 25, "  Press any key  ");
    SetWindow(1, 1, 80, 25, 1, 15);
    PauseMs(3000);
  } while (!KeyWaiting());
  ClearWindow();
  ShowCursor();
  throw ProgramExit{0};
}

}  // namespace office
