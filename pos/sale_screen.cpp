#include "pos/sale_screen.h"

#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sale_screen_layout.h"

namespace {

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
  DrawSaleLabelsAndBoxes();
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
  // The bound as a stored amount, as the amount field holds it: a line of exactly
  // 9,999,999.99 passes.
  if (LineAmount > Money(kAmountLimit)) {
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
