/*
 * Paints single-row input boxes with the kit's window calls, the longer overload clearing the row
 * before it hands over to the shorter.
 */
#include "common/kit/input_box.h"

#include "common/kit/screen_kit.h"

void ClearBox(int x1, int y, int x2, BoxColours colours) {
  SetWindow(x1, y, x2, y, colours.background, colours.foreground);
  ClearWindow();
}

void OpenInputBox(int x1, int y, int cells, BoxColours colours) {
  // With x1 33 and cells 3 the window spans columns 33 to 36.
  SetWindow(x1, y, x1 + cells, y, colours.background, colours.foreground);
  WriteRepeated(' ', cells);
  GotoXY(1, 1);
}

void OpenInputBox(int x1, int y, int cells, BoxColours colours, BoxColours behind) {
  ClearBox(x1, y, x1 + cells, behind);
  OpenInputBox(x1, y, cells, colours);
}
