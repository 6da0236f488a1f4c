#pragma once
// DAYBYDAY.EVC, the day-by-day ledger: per run a header line for every start line of the
// journal, then two totals lines.

#include <string>

namespace office {

// The whole block of this run from JournalTotals and the run date, CR LF line ends.
std::string FormatDayLedgerBlock();
// Appends the block, whole and flushed; a failure stops the run with the stop screen.
void AppendDayLedger();

}  // namespace office
