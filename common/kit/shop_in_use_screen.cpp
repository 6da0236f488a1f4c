/*
 * Takes the shop lock for a starting program, or shows the refusal on a full screen and ends the
 * run with it.
 */
#include "common/kit/shop_in_use_screen.h"

#include <string>

#include "common/data/stop_reason.h"
#include "common/kit/screen_kit.h"

namespace {

constexpr std::size_t kTextWidth = 70;

// The reason in rows of at most kTextWidth characters, broken at blanks where it can be.
void WriteWrapped(int first_row, std::string_view text) {
  int row = first_row;
  // Rows after 22 are dropped to keep the text inside the frame; StopProgram still gets all of it.
  while (!text.empty() && row <= 22) {
    std::size_t take = text.size();
    if (take > kTextWidth) {
      // The search includes index 70, so a row of exactly 70 characters before a blank stays
      // whole.
      const std::size_t blank = text.rfind(' ', kTextWidth);
      take = blank == std::string_view::npos || blank == 0 ? kTextWidth : blank;
    }
    WriteAt(6, row++, text.substr(0, take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

}  // namespace

ShopLock LockShopOrStop(std::string_view program) {
  std::string refusal;
  ShopLock lock = ShopLock::Take(program, refusal);
  if (lock.Held()) return lock;
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(33, 8, "PROGRAM STOPPED");
  WriteWrapped(11, refusal);
  ShowCursor();
  Beep();
  StopProgram(refusal);
}
