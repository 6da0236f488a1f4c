#include "restore_sale_screen.h"

#include "screen_kit.h"

namespace {

struct Label {
  int x, y;  // inside the window (3, 2)-(77, 12)
  const char* text;
};

constexpr Label kLabels[] = {
    {7, 2, "Sales Person Code >"},  {7, 4, "Item Code or `F` >"}, {7, 8, "Is this correct Y/N >"},
    {7, 10, "How many item`s ? >"}, {43, 2, "The Total is >"},     {43, 4, "Cash-cheQue-crediT ? >"},
    {43, 6, "Sum received > "},     {43, 8, "Payed  >"},           {43, 10, "Change is >"},
};

struct Box {
  int x1, y1, x2, y2, blanks;
};

constexpr Box kBoxes[] = {
    {35, 3, 36, 3, 1},   {30, 5, 36, 5, 6},   {9, 7, 38, 7, 27},   {35, 9, 36, 9, 1},
    {33, 11, 36, 11, 3}, {62, 3, 72, 3, 10},  {71, 5, 72, 5, 1},   {62, 7, 72, 7, 10},
    {62, 9, 72, 9, 10},  {62, 11, 72, 11, 10},
};

}  // namespace

void RestoreSaleScreen() {
  SetWindow(3, 2, 78, 13, 1, 15);
  ClearWindow();
  SetWindow(1, 1, 80, 25, 1, 0);
  GotoXY(3, 13);
  WriteRepeated(220, 76);
  SetWindow(3, 2, 77, 12, 1, 15);
  for (const Label& label : kLabels) WriteAt(label.x, label.y, label.text);
  for (const Box& box : kBoxes) {
    SetWindow(box.x1, box.y1, box.x2, box.y2, 15, 0);
    WriteRepeated(' ', box.blanks);
  }
}
