#pragma once
// One journal record added to the fold's figures in JournalTotals (office_state.h): item
// and value sums of the sale and return lines, the sums of every sales person, the petty
// cash and the takings of the sale totals lines. A start record gives a header line.

#include "office/journal_reading/journal_readers.h"

namespace office {

void FoldRecord(const JournalRecord& record);

}  // namespace office
