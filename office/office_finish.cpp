/*
 * Draws the closing screen, repeats its tones until a key is waiting, then ends the program with
 * code 0 by an exception.
 */
#include "office/office_finish.h"

#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "common/platform/platform.h"
#include "office/office_tones.h"

namespace office {

void OfficeFinishScreen() {
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  DrawShadowedBox({.x1 = 21, .y1 = 11, .x2 = 59, .y2 = 13, .background = colour::kRed, .foreground = colour::kWhite,
                   .title = "   *  *  *  F I N I S H  *  *  *   ", .margin = 1});
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  WriteAt(50, 20, "   Version:   Jan-94");
  // The key is only tested for: it stays in the keyboard buffer when the program ends.
  do {
    SoundTone(750, 500);
    SoundTone(1000, 500);
    SoundTone(1300, 700);
    SetWindow(1, 1, 80, 25, colour::kGrey, colour::kBlack);
    WriteAt(32, 25, "  Press any key  ");
    SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
    // The key test comes after this pause, so the tones sound at least once and a key can wait
    // three seconds to be noticed.
    PauseMs(3000);
  } while (!KeyWaiting());
  ClearWindow();
  ShowCursor();
  // Throwing unwinds the stack, so RunOffice's shop lock and main's printer release are destroyed
  // on the way out.
  throw ProgramExit{0};
}

}  // namespace office
