#include "office_state.h"

#include "ledger_sequence.h"

namespace office {

OfficeState Office;

void ResetJournalTotals() { JournalTotals = JournalTotalsRecord{}; }

// The run's record of its ledger changes keeps its own state beside the record.
void ResetOfficeState() {
  Office = OfficeState{};
  ResetLedgerSequence();
}

}  // namespace office
