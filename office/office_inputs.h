#pragma once
// Everything the run reads, read before any ledger is changed: the journal folded into
// JournalTotals, the price list, the journal's quantities by code and the old stock-sold
// ledger. A number that cannot be read stops the run here, with the ledgers untouched.

namespace office {

// Throws DataFileError naming the file and the line.
void ReadOfficeInputs();
// The same inside the run: a DataFileError becomes the stop screen.
void ReadOfficeInputsOrStop();

}  // namespace office
