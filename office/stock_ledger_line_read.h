#pragma once
// The cumulative quantity of one line of SOLD.EVC as the stock pass wrote it: the code in
// columns 1-6, the trailing number in 7-10, the run quantity in 11-18, the cumulative
// quantity in 19-26 and the wholesale price from column 27, each right-aligned, a value
// wider than its column written in full and pushing the rest of the line to the right.
//
// A field that fills its column leaves no blank before the next, so the quantities are
// read by their columns, not between blanks. Where a wider value has shifted the columns,
// the line is taken apart by the widths it was written with; when more than one reading
// of the cumulative quantity fits the line, it is refused rather than guessed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/data/text_file.h"

namespace office {

inline constexpr std::size_t kStockLedgerCodeWidth = 6;

struct StockLedgerLineRead {
  bool ok = false;
  std::string_view code;     // columns 1-6
  std::int64_t cumulative = 0;
  // When not ok: why the line cannot be read, and the same in words.
  DataFileError::Reason reason = DataFileError::Reason::kNotANumber;
  std::string error;
};

// line: one line of the ledger without its line end.
StockLedgerLineRead ReadStockLedgerLine(std::string_view line);

// The cumulative quantity of a line whose four fields each stand in their own columns,
// as ReadStockLedgerLine reads such a line, without the result record; false for every
// other line, which only ReadStockLedgerLine reads. Nearly every line is one of these.
bool ReadStockLedgerLineInColumns(std::string_view line, std::int64_t& cumulative);

}  // namespace office
