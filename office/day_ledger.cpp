#include "office/day_ledger.h"

#include "common/kit/screen_kit.h"
#include "office/ledger_append.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"

namespace office {

std::string FormatDayLedgerBlock() {
  const JournalTotalsRecord& t = JournalTotals;
  // A header for each run of the journal: "* ", its start text, then the run date. A
  // journal of many days has many, so the block is sized once rather than grown through
  // every size on the way.
  const std::string tail =
      "    ***   " + IntText(RunDay, 2) + "." + IntText(RunMonth, 2) + "." + std::to_string(RunYear) + "\r\n";
  const std::size_t size = 256 + t.StartTexts.TextBytes() + t.StartTexts.size() * (2 + tail.size());
  std::string block;
  block.reserve(size);
  for (const std::string_view text : t.StartTexts) block.append("* ").append(text).append(tail);
  block += IntText(t.ItemsSold, 6) + " " + MoneyText(t.WholesaleCost, 10) + " " +
           MoneyText(t.ListValue, 11) + " " + MoneyText(t.DiscListValue, 11) + " " +
           MoneyText(t.CashTakings, 12) + " " + MoneyText(t.ChequeTakings, 11) + " " +
           MoneyText(t.CreditTakings, 12) + "\r\n";
  block += MoneyText(t.TaxOnTakings, 41) + " " + MoneyText(t.TotalTakings, 12) + " " +
           MoneyText(t.PettyCash, 11) + " " + MoneyText(t.Balance, 12) + "  \r\n";
  return block;
}

void AppendDayLedger() {
  std::string error;
  if (!AppendBlockDurably(kDayLedgerName, FormatDayLedgerBlock(), &error)) {
    StopWithLedgersUndone("A LEDGER CANNOT BE WRITTEN - STOPPED", kDayLedgerName, error,
                          "DAYBYDAY.EVC is as it was before this run.");
  }
}

}  // namespace office
