/*
 * Draws the stock pass's box once and leaves a window set inside it; the counter's positions count
 * from that window, so the box must be drawn first.
 */
#include "office/working_box.h"

#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"

namespace office {

void DrawWorkingBox() {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  DrawShadowedBox({.x1 = 24, .y1 = 9, .x2 = 56, .y2 = 15, .background = colour::kRed,
                   .foreground = colour::kBlack, .margin = 1});
  SetWindow(26, 11, 53, 14, colour::kRed, colour::kWhite);
  WriteAt(8, 1, "W O R K I N G !");
}

void ShowWorkingProgress(long n) { WriteAt(9, 3, "on line " + IntText(n, 5)); }

}  // namespace office
