/*
 * Turns the shop's texts and the shared sale state into receipt text and sends it to PrintText.
 * The head and the item lines are printed as the sale goes on, while totals, payment group and
 * foot are collected in one string and printed in a single call. ReturnDone and PettyDone select
 * the layout at the close, so both must still hold the finished entry's values when
 * PrintReceiptTotals starts.
 */
#include "pos/receipt.h"

#include <string>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/ports.h"
#include "pos/pos_state.h"

namespace pos {
namespace {

const char kLineEnd[] = "\r\n";

// The shop's texts are printed exactly as held: they may carry printer control codes.
const std::string& T(int n) { return TheShopData.ReceiptTexts[n - 1]; }

std::string Sign(int width) { return PadLeft(TheShopData.CurrencySign, width); }

// Petty cash is tested first, so its receipt shows no tax column even when tax is active. The
// widths agree in all three layouts: 39 + 4 + 12 and 10 + 3 + 10 + 17 + 3 + 12 both make 55, which
// keeps the last amount in the same column.
std::string TotalLine() {
  const SaleRecordFields& sale = SaleRecord;
  if (PettyDone == 1) return T(7) + PadLeft("TOTAL", 39) + Sign(4) + MoneyText(sale.SaleReceived, 12);
  if (TaxActive == 1) {
    return T(7) + PadLeft("TAX", 10) + Sign(3) + MoneyText(CurrentTax, 10) + PadLeft("TOTAL", 17) +
           Sign(3) + MoneyText(sale.SaleTotal, 12);
  }
  return T(7) + PadLeft("TOTAL", 39) + Sign(4) + MoneyText(sale.SaleTotal, 12);
}

struct PaymentLine {
  const char* label;
  Money amount;
};

// The payment group starts behind T[8]; every line begins with T[9], the last ends with T[10].
std::string PaymentLines() {
  const SaleRecordFields& sale = SaleRecord;
  std::string out = T(8);
  auto add_group = [&out](std::initializer_list<PaymentLine> lines, int width) {
    // Counts down to the last line, so T(10) lands once, ahead of that line's end, in a group of
    // one line as well as of four.
    std::size_t left = lines.size();
    for (const PaymentLine& line : lines) {
      out += T(9) + line.label + Sign(3) + MoneyText(line.amount, width);
      if (--left == 0) out += T(10);
      out += kLineEnd;
    }
  };
  if (ReturnDone == 1) {
    add_group({{"     CASH   REFUND  ", sale.SaleCash},
               {"     CHEQUE REFUND  ", sale.SaleCheque},
               {"     CREDIT REFUND  ", sale.SaleCredit}},
              12);
  } else if (PettyDone == 0) {
    // The cash line shows what was handed over, not the cash kept after the change.
    add_group({{"     CASH TENDER  ", sale.CashTendered},
               {"     CHEQUE TENDER", sale.SaleCheque},
               {"     CREDIT TENDER", sale.SaleCredit},
               {"     CHANGE       ", sale.SaleChange}},
              11);
  } else {
    add_group({{"     CASH PAID    ", sale.SalePettyCash}}, 11);
  }
  return out;
}

}  // namespace

// A marker key matches no sales person and keeps the name taken before.
void NoteServedBy() {
  for (const SalesPerson& person : TheShopData.SalesPersons) {
    if (person.Key == SalesPersonKey) {
      ServedByName = person.Name.substr(0, 10);
      return;
    }
  }
}

// T(7) closes the head and also begins the rule and the total line at the close.
void PrintReceiptHead() {
  PrintText(std::string(kLineEnd) + kLineEnd + T(1) + T(2) + kLineEnd + T(3) + T(4) + kLineEnd +
            T(5) + T(6) + kLineEnd + T(7) + kLineEnd);
}

// Reads the article and the Line globals as they stand, so it has to run before the next entry
// overwrites them.
void PrintReceiptLine() {
  PrintText(PadLeft(CurrentArticle.ArticleDescription, 25) + " " + IntText(LineQuantity, 3) + " x " +
            MoneyText(LineUnitPrice, 10) + MoneyText(LineAmount, 11) + kLineEnd);
}

void PrintReceiptTotals() {
  std::string out = T(7) + std::string(51, '-') + kLineEnd;
  out += TotalLine() + kLineEnd;
  out += PaymentLines();
  // Cleared only after PaymentLines has used it to choose the refund lines.
  ReturnDone = 0;
  // After a return the key is '@' by now, so the name taken when the return screen opened stays.
  NoteServedBy();
  out += T(11) + "    Served by " + ServedByName + " at " + std::to_string(Hour) + "." +
         PadLeft(MinuteText, 2) + "  " + std::to_string(DayNumber) + MonthText + YearText + T(12) +
         kLineEnd;
  out += T(13) + T(14) + kLineEnd + T(15) + T(16) + kLineEnd + T(17) + T(18) + kLineEnd;
  for (int i = 0; i < TheShopData.FeedLines; ++i) out += kLineEnd;
  PrintText(out);
  SaleRecord.CashTendered = 0;
}

}  // namespace pos
