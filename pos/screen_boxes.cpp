/*
 * Clears a rectangle to one colour and leaves it as the current window.
 */
#include "pos/screen_boxes.h"

#include "common/kit/screen_kit.h"

void ClearArea(int x1, int y1, int x2, int y2, int background) {
  SetWindow(x1, y1, x2, y2, background, colour::kBlack);
  ClearWindow();
}
