#include "pos/sale_screen_layout.h"

#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"

namespace pos {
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
  int x1, y, cells;
};

constexpr Box kBoxes[] = {
    {35, 3, 1},   // sales person
    {30, 5, 6},   // code
    {9, 7, 27},   // description line
    {35, 9, 1},   // answer
    {33, 11, 3},  // quantity
    {62, 3, 10},  // total
    {71, 5, 1},   // payment type
    {62, 7, 10},  // received
    {62, 9, 10},  // paid
    {62, 11, 10}  // change
};

}  // namespace

void DrawSaleLabelsAndBoxes() {
  SetWindow(3, 2, 77, 12, colour::kBlue, colour::kWhite);
  for (const Label& label : kLabels) WriteAt(label.column - 2, label.row - 1, label.text);
  for (const Box& box : kBoxes) OpenInputBox(box.x1, box.y, box.cells, {colour::kGrey});
}

}  // namespace pos
