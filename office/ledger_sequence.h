#pragma once
// The run's changes to its books as one: DAYBYDAY.EVC, SPERSON.EVC, SOLD.EVC, FOLDED.EVC
// and, on "Y", the ledgers' renames. Before the first of them the run writes its record
// (OFFICE.RUN, with the old SOLD.EVC kept in OFFICE.SLD), flushed with its directory;
// after the last it records what it folded and removes the record. A run that fails in
// between undoes its changes at once; one that is killed is undone by the next run.

#include <string>
#include <vector>

#include "office/folded_record.h"
#include "office/ledger_rename.h"

namespace office {

// Writes the record; does nothing when it is written already. A record that cannot be
// written stops the run with every ledger untouched.
void BeginLedgerChanges(const std::vector<LedgerRename>& renames = {});
// The journal this run folds, written to FOLDED.EVC at the end (the run date is added).
void RecordFoldedJournal(const FoldedJournal& journal);
// FOLDED.EVC written, the record removed: the run's books are complete.
void EndLedgerChanges();
// The stop for a change that failed: the run's changes undone when it has begun them
// (the last line of the stop screen tells whether that worked), else note_when_not_begun.
[[noreturn]] void StopWithLedgersUndone(const std::string& headline, const std::string& file,
                                        const std::string& error, const std::string& note_when_not_begun);
// Back to program start, for tests.
void ResetLedgerSequence();

}  // namespace office
