#pragma once
// Everything the run reads, read before any ledger is changed: the journal folded into
// JournalTotals, the price list, the journal's quantities by code and the old stock-sold
// ledger. A number that cannot be read stops the run here, with the ledgers untouched.
// The journal is read once: the same pass measures it for FOLDED.EVC and tells whether
// it still begins with what the last complete run folded.

#include "office/journal_measure.h"

namespace office {

// Throws DataFileError naming the file and the line. Returns the journal's measure.
JournalMeasure ReadOfficeInputs();
// The same inside the run: a DataFileError becomes the stop screen.
JournalMeasure ReadOfficeInputsOrStop();

}  // namespace office
