#include "pos/restore_sale_screen.h"

#include "common/kit/screen_kit.h"
#include "pos/sale_screen_layout.h"

void RestoreSaleScreen() {
  SetWindow(3, 2, 78, 13, 1, 15);
  ClearWindow();
  SetWindow(1, 1, 80, 25, 1, 0);
  GotoXY(3, 13);
  WriteRepeated(220, 76);
  DrawSaleLabelsAndBoxes();
}
