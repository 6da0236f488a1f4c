#pragma once
// The fold of the sales journal into JournalTotals: item and value sums of the sale and
// return lines, the sums of every sales person, the petty cash and the takings of the
// sale totals lines, then the two derived figures.
//
// The journal is folded line by line, up to its end-of-file mark. A line cut short by a
// power cut (its fields stop at the line end; or it lacks its line end, at the end of the
// file or before a start line glued onto it, and stops before its last characters) is
// passed over and counted in JournalTotals.TornLines; a start line glued onto it is
// folded. A number that is there but cannot be read throws DataFileError naming the line.

#include <string>
#include <vector>

#include "office/stock_journal_scan.h"

struct DataFileError;

namespace office {

class JournalMeasure;

// Folds the whole file into JournalTotals, its lines split here and each folded by
// JournalLineFold (journal_line_fold.h), record by record through FoldRecord
// (journal_record_fold.h); returns the numbers of the lines passed over as cut short, in
// file order. With a stock counter, the same pass counts the stock; with a measure, the
// same pass measures the whole file, the bytes after the end-of-file mark too.
std::vector<long> FoldJournalFile(const std::string& path, JournalStockCounter* stock = nullptr,
                                  JournalMeasure* measure = nullptr);
// Petty cash to a positive expense total, the balance, and the tax contained in the
// takings at TaxRate percent.
void DeriveTotals();

}  // namespace office
