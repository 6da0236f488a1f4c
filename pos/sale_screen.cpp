#include "pos/sale_screen.h"

#include <algorithm>
#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sale_screen_layout.h"

namespace pos {
namespace {

// The clock sleeps until its minute turns, yet looks at least this often, so that a
// clock set while the screen waits shows within half a second.
constexpr unsigned kClockLookMs = 500;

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
  SetWindow(3, 2, 78, 12, colour::kBlue, colour::kWhite);
  ClearWindow();
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  // A sale resumed after a new article keeps what the screen already shows.
  if (NewArticleAdded != 1) ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kBlack);
  GotoXY(3, 13);
  WriteRepeated(cp437::kLowerHalfBlock, 76);
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  MakeTimeText();
  WriteDateTimeLine();
  SetWindow(3, 14, 78, 24, colour::kGreen, colour::kBlack);
  if (NewArticleAdded != 1) ClearWindow();
  DrawSaleLabelsAndBoxes();
}

void WaitForSalesPerson() {
  SalesPersonKey = ' ';
  bool chosen = false;
  while (!chosen) {
    OpenInputBox(35, 3, 1, {colour::kCyan});
    MakeTimeText();
    HideCursor();
    SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
    WriteDateTimeLine();
    ShowCursor();
    // The cursor waits in the box, where the key will show: a pass that changes no cell
    // then leaves the terminal alone.
    SetWindow(35, 3, 36, 3, colour::kCyan, colour::kBlack);
    WaitForKeyMs(std::min(MsUntilTimeTextChanges(), kClockLookMs));
    // Every waiting key is taken; the last one decides.
    while (KeyWaiting()) {
      const int key = UpperCase(ReadKeyCode());
      SalesPersonKey = static_cast<char>(key);
      chosen = IsSalesPersonKey(key);
      if (!chosen) Beep();
    }
  }
  SetWindow(35, 3, 36, 3, colour::kGrey, colour::kBlack);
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
  SetWindow(3, 14, 78, 24, colour::kGreen, colour::kBlack);
  LineUnitPrice = CurrentArticle.SalesPrice;
  CurrentTax = CurrentTax * LineQuantity;
  LineAmount = LineUnitPrice * LineQuantity;
  // The bound as a stored amount, as the amount field holds it: a line of exactly
  // 9,999,999.99 passes.
  if (LineAmount > Money(kAmountLimit)) {
    SetWindow(62, 3, 72, 3, colour::kRed, colour::kWhite);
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

}  // namespace pos
