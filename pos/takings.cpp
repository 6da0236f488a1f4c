/*
 * Shows the day's takings as lines of label and amount on the screen and, when a printer is
 * present, repeats them on paper. TakingsScreen works directly on the shared DayTotals and changes
 * its total and cash fields on the way. A second call on the same totals would therefore take off
 * the rounding and add the petty cash again.
 */
#include "pos/takings.h"

#include <string>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/ports.h"
#include "pos/pos_state.h"

namespace pos {
namespace {
// Labels are padded with spaces to one width per device so that the amounts appended to them line
// up; a new label must keep both widths.
struct TakingsLabel {
  const char* screen;   // 14 characters
  const char* printer;  // 18 characters
};
constexpr TakingsLabel kTotal{"TOTAL         ", "     TOTAL        "};
constexpr TakingsLabel kRounding{"ROUNDING      ", "     ROUNDING     "};
constexpr TakingsLabel kCash{"CASH          ", "     CASH         "};
constexpr TakingsLabel kCheque{"CHEQUE        ", "     CHEQUE       "};
constexpr TakingsLabel kCredit{"CREDIT        ", "     CREDIT       "};
constexpr TakingsLabel kPettyCash{"PETTYCASH     ", "     PETTYCASH    "};
constexpr TakingsLabel kTax{"TAX           ", "     TAX          "};
constexpr TakingsLabel kCashInTill{"CASH IN TILL  ", "     CASH IN TILL "};

// With a sign of up to 2 characters and an amount of up to 11, a screen line takes 14 + 13 = 27
// columns.
std::string AmountPart(long double amount) {
  return PadLeft(TheShopData.CurrencySign, 2) + MoneyText(amount, 11);
}

void ShowLine(int row, const TakingsLabel& label, long double amount) {
  WriteAt(25, row, label.screen + AmountPart(amount));
}

void PrintTakingsLine(const TakingsLabel& label, long double amount) {
  PrintLine(label.printer + AmountPart(amount));
}
}  // namespace

void TakingsScreen() {
  DayTotalsFields& day = DayTotals;
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  HideCursor();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(4, 4, "      TODAYS TAKINGS ARE");

  // The rounding of every sale was added to the totals; the day's takings are shown
  // before rounding.
  day.DayTotal = day.DayTotal + (day.DayRounding - 2.0L * day.DayRounding);

  ShowLine(7, kTotal, day.DayTotal);
  ShowLine(9, kRounding, day.DayRounding);
  ShowLine(11, kCash, day.DayCash);
  ShowLine(13, kCheque, day.DayCheque);
  ShowLine(15, kCredit, day.DayCredit);
  ShowLine(17, kPettyCash, day.DayPettyCash);
  // Without tax row 19 stays empty; the till line keeps row 21 either way.
  if (TaxActive == 1) ShowLine(19, kTax, day.DayTax);

  if (PrinterPresent == 1) {
    // The explicit length 3 keeps the closing zero byte, which a plain string literal conversion
    // would drop.
    PrintLine(std::string("\x1Bw\0", 3));
    PrintTakingsLine(kTotal, day.DayTotal);
    PrintTakingsLine(kRounding, day.DayRounding);
    PrintTakingsLine(kCash, day.DayCash);
    PrintTakingsLine(kCheque, day.DayCheque);
    PrintTakingsLine(kCredit, day.DayCredit);
    PrintTakingsLine(kPettyCash, day.DayPettyCash);
    if (TaxActive == 1) PrintTakingsLine(kTax, day.DayTax);
  }

  // Petty-cash expenses are negative and were paid out of the till.
  day.DayCash = day.DayCash + day.DayPettyCash;
  // Cash of 200.00 with petty cash of -15.00 gives 185.00 here, while the CASH line above still
  // shows 200.00.
  ShowLine(21, kCashInTill, day.DayCash);
  if (PrinterPresent == 1) {
    PrintTakingsLine(kCashInTill, day.DayCash);
    for (int i = 0; i < TheShopData.FeedLines; ++i) PrintLine("");
  }

  PressAnyKeyBlue();
}

}  // namespace pos
