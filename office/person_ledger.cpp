/*
 * Builds the run's block of the sales-person ledger from the shared run date, SalesPersons and
 * JournalTotals, then appends it in one call. The totals must be final before AppendPersonLedger
 * runs, as the block is formatted at that moment.
 */
#include "office/person_ledger.h"

#include "common/kit/screen_kit.h"
#include "office/ledger_append.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"

namespace office {

std::string FormatPersonLedgerBlock() {
  std::string block = "* " + IntText(RunDay, 8) + "." + IntText(RunMonth, 2) + "." +
                      std::to_string(RunYear) + "\r\n";
  for (int k = 0; k < 5; ++k) {
    // A person without sales still gets a line, so a block has six lines.
    block += std::string(1, SalesPersons[k].Key) + PadLeft(SalesPersons[k].Name, 12) +
             IntText(JournalTotals.PersonItems[k], 12) +
             MoneyText(JournalTotals.PersonAmount[k], 12) + "\r\n";
  }
  return block;
}

void AppendPersonLedger() {
  std::string error;
  if (!AppendBlockDurably(kPersonLedgerName, FormatPersonLedgerBlock(), &error)) {
    StopWithLedgersUndone("A LEDGER CANNOT BE WRITTEN - STOPPED", kPersonLedgerName, error,
                          "SPERSON.EVC is as it was before this run.");
  }
}

}  // namespace office
