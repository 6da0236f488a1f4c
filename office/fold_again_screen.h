#pragma once
// The question before a second fold: a journal that still begins with the bytes the last
// complete run folded (FOLDED.EVC) would add them to every ledger again.

#include "office/journal_measure.h"

namespace office {

// Records the journal's measure for this run's FOLDED.EVC. When the journal begins with
// what was folded before, says so and asks whether to fold it again; N ends the program
// with exit code 0 and every ledger untouched, Y goes on to the options screen.
void AskFoldAgainWhenFolded(const JournalMeasure& journal);

}  // namespace office
