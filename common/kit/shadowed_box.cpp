/*
 * Draws the box in layers: the margin fill if there is one, the double frame and title, then the
 * shadow. The full-screen window comes before the frame because the box's coordinates are screen
 * positions.
 */
#include "common/kit/shadowed_box.h"

#include <string>

#include "common/kit/cp437_glyphs.h"
#include "common/kit/screen_kit.h"

void DrawShadowedBox(const ShadowedBox& box) {
  const int frame_x1 = box.x1 + box.margin;
  const int frame_x2 = box.x2 - box.margin;
  if (box.margin > 0) {
    SetWindow(box.x1, box.y1, box.x2, box.y2, box.background, box.fill_foreground.value_or(box.foreground));
    ClearWindow();
  }
  SetWindow(1, 1, 80, 25, box.behind, box.foreground);
  DrawDoubleFrame(frame_x1, box.y1, frame_x2, box.y2, box.background, box.foreground);
  if (!box.title.empty()) WriteAt(frame_x1 + 1, box.y1 + 1, box.title);

  SetWindow(1, 1, 80, 25, box.behind, colour::kBlack);
  const int shadow_column = box.x2 + 1;
  WriteAt(shadow_column, box.y1, std::string(1, cp437::kLowerHalfBlock));
  for (int row = box.y1 + 1; row <= box.y2; ++row) {
    WriteAt(shadow_column, row, std::string(1, cp437::kFullBlock));
  }
  // With x1 10, x2 30 and an indent of 1, the lower shadow covers columns 11 to 31.
  const int lower_from = box.x1 + box.shadow_indent;
  GotoXY(lower_from, box.y2 + 1);
  WriteRepeated(cp437::kUpperHalfBlock, shadow_column - lower_from + 1);
}
