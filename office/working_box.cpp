#include "office/working_box.h"

#include "common/kit/screen_kit.h"

namespace office {

void DrawWorkingBox() {
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  SetWindow(24, 9, 56, 15, 4, 0);
  ClearWindow();
  DrawDoubleFrame(2, 1, 32, 7, 4, 0);
  SetWindow(1, 1, 80, 25, 1, 0);
  WriteAt(57, 9, "\xDC");
  for (int row = 10; row <= 15; ++row) WriteAt(57, row, "\xDB");
  GotoXY(25, 16);
  WriteRepeated(223, 33);
  SetWindow(26, 11, 53, 14, 4, 15);
  WriteAt(8, 1, "W O R K I N G !");
}

void ShowWorkingProgress(long n) { WriteAt(9, 3, "on line " + IntText(n, 5)); }

}  // namespace office
