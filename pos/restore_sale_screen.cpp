/*
 * Clears rows 2 to 13 inside the frame, which wipes the divider too, so row 13 is redrawn before
 * the labels.
 */
#include "pos/restore_sale_screen.h"

#include "common/kit/screen_kit.h"
#include "pos/sale_screen_layout.h"

namespace pos {

void RestoreSaleScreen() {
  SetWindow(3, 2, 78, 13, colour::kBlue, colour::kWhite);
  ClearWindow();
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kBlack);
  GotoXY(3, 13);
  WriteRepeated(cp437::kLowerHalfBlock, 76);
  DrawSaleLabelsAndBoxes();
}

}  // namespace pos
