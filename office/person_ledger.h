#pragma once
// SPERSON.EVC, the sales-person ledger: per run a date line and one line per sales
// person with the items and the amount of that person's sale lines.

#include <string>

namespace office {

std::string FormatPersonLedgerBlock();
// Appends the block, whole and flushed; a failure stops the run with the stop screen.
void AppendPersonLedger();

}  // namespace office
