#include "sale_screen.h"

#include <string>

#include "entry_fields.h"
#include "money.h"
#include "pos_state.h"
#include "price_list.h"
#include "screen_kit.h"
#include "shop_data.h"

namespace {

struct Label {
  int column, row;
  const char* text;
};

// Screen positions of the labels; the boxes sit to their right.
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

constexpr long double kLineAmountLimit = 9999999.99L;

bool IsSalesPersonKey(int key) {
  for (const SalesPerson& person : TheShopData.SalesPersons) {
    if (static_cast<unsigned char>(person.Key) == key) return true;
  }
  return false;
}

std::string SaleLineText() {
  const std::string& sign = TheShopData.CurrencySign;
  const std::string& description = CurrentArticle.ArticleDescription;
  if (TaxActive == 1) {
    return PadLeft(description, 25) + IntText(LineQuantity, 3) + " X" + PadLeft(sign, 3) +
           MoneyText(LineUnitPrice, 10) + " =" + PadLeft(sign, 3) + MoneyText(LineAmount, 11) +
           " + " + PadLeft(sign, 2) + MoneyText(CurrentTax, 7);
  }
  return PadLeft(description, 31) + IntText(LineQuantity, 4) + "  X " + PadLeft(sign, 2) +
         MoneyText(LineUnitPrice, 11) + " = " + PadLeft(sign, 2) + MoneyText(LineAmount, 11);
}

}  // namespace

void DrawSaleScreen() {
  SetWindow(3, 2, 78, 12, 1, 15);
  ClearWindow();
  SetWindow(1, 1, 80, 25, 1, 15);
  // A sale resumed after a new article keeps what the screen already shows.
  if (NewArticleAdded != 1) ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  SetWindow(1, 1, 80, 25, 1, 0);
  GotoXY(3, 13);
  WriteRepeated(220, 76);
  SetWindow(1, 1, 80, 25, 1, 15);
  MakeTimeText();
  WriteDateTimeLine();
  SetWindow(3, 14, 78, 24, 2, 0);
  if (NewArticleAdded != 1) ClearWindow();
  SetWindow(3, 2, 77, 12, 1, 15);
  for (const Label& label : kLabels) WriteAt(label.column - 2, label.row - 1, label.text);
  for (const Box& box : kBoxes) {
    SetWindow(box.x1, box.y1, box.x2, box.y2, 15, 0);
    WriteRepeated(' ', box.cells);
  }
}

void WaitForSalesPerson() {
  SalesPersonKey = ' ';
  bool chosen = false;
  while (!chosen) {
    SetWindow(35, 3, 36, 3, 3, 0);
    Write(" ");
    GotoXY(1, 1);
    MakeTimeText();
    PauseMs(20);
    HideCursor();
    SetWindow(1, 1, 80, 25, 1, 15);
    WriteDateTimeLine();
    ShowCursor();
    // Every waiting key is taken; the last one decides.
    while (KeyWaiting()) {
      const int key = UpperCase(ReadKeyCode());
      SalesPersonKey = static_cast<char>(key);
      chosen = IsSalesPersonKey(key);
      if (!chosen) Beep();
    }
  }
  SetWindow(35, 3, 36, 3, 15, 0);
  Write(std::string(1, SalesPersonKey));
}

void EnterItemLine() {
  LineQuantity = 0;
  ReadQuantity();
  if (EscapeFlag == 1) {
    Write("   ");
    return;
  }
  GotoXY(1, 1);
  Write(IntText(Quantity, 3));
  LineQuantity = Quantity;
  SetWindow(3, 14, 78, 24, 2, 0);
  LineUnitPrice = CurrentArticle.SalesPrice;
  CurrentTax = CurrentTax * LineQuantity;
  LineAmount = LineUnitPrice * LineQuantity;
  if (LineAmount > kLineAmountLimit) {
    SetWindow(62, 3, 72, 3, 4, 15);
    Write("No.to long");
    EscapeFlag = 1;
    return;
  }
  ++SaleListRow;
  GotoXY(2, SaleListRow);
  Write(SaleLineText());
  if (SaleListRow == 6) {
    // Down to the last row and one further: the list moves up one row, leaving
    // rows 7 to 11 free for the totals block.
    for (int i = 0; i < 6; ++i) WriteLineEnd();
    SaleListRow = 5;
  }
  SaleHasLines = 1;
}
