/*
 * Copies the program-wide sale state into the journal's value records and hands them to its
 * writers. Nothing is calculated or checked here, so amounts, article and time texts must be final
 * before a call.
 */
#include "pos/journal_lines.h"

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"

namespace pos {

void WriteDayStartLine() { WriteStartLine(FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText)); }

void WriteItemLine() {
  ItemLineValues v;
  v.kind = SalesPersonKey;
  v.code = EnteredCode;
  v.quantity = LineQuantity;
  v.wholesale = CurrentArticle.WholesalePrice;
  v.sales = CurrentArticle.SalesPrice;
  v.unit = LineUnitPrice;
  v.amount = LineAmount;
  v.hour = Hour;
  v.minute_text = MinuteText;
  WriteJournalItemLine(v);
}

void WriteTotalLine() {
  // The total field takes SaleTotal, not SaleTotalWithTax; the tax goes in its own field.
  const SaleRecordFields& sale = SaleRecord;
  TotalLineValues v;
  v.cash = sale.SaleCash;
  v.cheque = sale.SaleCheque;
  v.credit = sale.SaleCredit;
  v.tax = sale.SaleTax;
  v.total = sale.SaleTotal;
  v.received = sale.SaleReceived;
  v.change = sale.SaleChange;
  WriteJournalTotalLine(v);
}

}  // namespace pos
