/*
 * Takes a Y/N answer in two steps: the window opened first is where the key loop then echoes.
 */
#include "office/yes_no_question.h"

#include <cstdint>

#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/office_tones.h"

namespace office {

void OpenAnswerCell(int column, int row) {
  ClearBox(column, row, column, {colour::kGrey, colour::kWhite});
  // One column wider than the echoed key, since writing in a one-row window's last column scrolls
  // its text away.
  SetWindow(column, row, column + 1, row, colour::kGrey, colour::kBlack);
}

char ReadYesNoKey(unsigned refusal_hz) {
  for (;;) {
    const int key = UpperCase(ReadKeyCode());
    if (key != 'Y' && key != 'N') SoundTone(refusal_hz, 550);
    Screen().WriteChar(static_cast<std::uint8_t>(key));
    if (key == 'Y' || key == 'N') return static_cast<char>(key);
  }
}

}  // namespace office
