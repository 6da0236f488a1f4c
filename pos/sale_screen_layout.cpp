#include "pos/sale_screen_layout.h"

#include "common/kit/screen_kit.h"

namespace {

struct Label {
  int column, row;  // screen positions
  const char* text;
};

// The boxes sit to the right of their labels.
constexpr Label kLabels[] = {
    {9, 3, "Sales Person Code >"},  {9, 5, "Item Code or `F` >"},
    {9, 9, "Is this correct Y/N >"}, {9, 11, "How many item`s ? >"},
    {45, 3, "The Total is >"},        {45, 5, "Cash-cheQue-crediT ? >"},
    {45, 7, "Sum received > "},       {45, 9, "Payed  >"},
    {45, 11, "Change is >"},
};

struct Box {
  int x1, y1, x2, y2, cells;
};

// Each box is one column wider than its cells, so the cursor can stand behind the last.
constexpr Box kBoxes[] = {
    {35, 3, 36, 3, 1},   // sales person
    {30, 5, 36, 5, 6},   // code
    {9, 7, 38, 7, 27},   // description line
    {35, 9, 36, 9, 1},   // answer
    {33, 11, 36, 11, 3}, // quantity
    {62, 3, 72, 3, 10},  // total
    {71, 5, 72, 5, 1},   // payment type
    {62, 7, 72, 7, 10},  // received
    {62, 9, 72, 9, 10},  // paid
    {62, 11, 72, 11, 10} // change
};

}  // namespace

void DrawSaleLabelsAndBoxes() {
  SetWindow(3, 2, 77, 12, 1, 15);
  for (const Label& label : kLabels) WriteAt(label.column - 2, label.row - 1, label.text);
  for (const Box& box : kBoxes) {
    SetWindow(box.x1, box.y1, box.x2, box.y2, 15, 0);
    WriteRepeated(' ', box.cells);
  }
}
