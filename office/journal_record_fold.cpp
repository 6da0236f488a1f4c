/*
 * Adds one record at a time to the running sums in the global JournalTotals, branching on its kind
 * and then, for items, on its kind character.
 */
#include "office/journal_record_fold.h"

#include "office/office_state.h"

namespace office {

void FoldRecord(const JournalRecord& r) {
  JournalTotalsRecord& t = JournalTotals;
  const long double q = static_cast<long double>(r.quantity);
  switch (r.kind) {
    case JournalRecordKind::kStart:
      t.StartText = r.start_text;
      t.StartTexts.push_back(r.start_text);
      return;
    case JournalRecordKind::kTotal:
      t.CashTakings += r.totals[0];
      t.ChequeTakings += r.totals[1];
      t.CreditTakings += r.totals[2];
      t.TotalTakings += r.totals[4];
      return;
    case JournalRecordKind::kItem:
      break;
  }
  if (r.kind_char == '$') {
    t.PettyCash += r.amount;
    return;
  }
  // Return lines carry negative quantities and prices: each product is positive, and
  // subtracting it lowers the sums.
  const long double sign = r.kind_char == '@' ? -1 : 1;
  // A return of -2 at wholesale -3.00 lowers ItemsSold by 2 and WholesaleCost by 6.00: the product
  // is +6 and sign is -1.
  t.ItemsSold += r.quantity;
  t.WholesaleCost += sign * (r.wholesale * q);
  t.ListValue += sign * (r.sales * q);
  t.DiscListValue += sign * (r.unit * q);
  if (r.kind_char == '@') return;
  for (int k = 0; k < 5; ++k) {
    // The loop runs on after a match, so persons sharing a key are each credited.
    if (SalesPersons[k].Key != r.kind_char) continue;
    t.PersonItems[k] += r.quantity;
    t.PersonAmount[k] += r.amount;
  }
}

}  // namespace office
