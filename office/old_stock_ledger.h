#pragma once
// The previous run's SOLD.EVC, read for the cumulative quantities it carries over. Only a
// missing file is a first run; a ledger that is there but cannot be read (no permission,
// a directory, an error of the disk) or holds a line whose quantities cannot be read
// throws DataFileError naming the file, so the run stops before it could reset every
// cumulative quantity.

#include <string>

#include "office/code_count_table.h"

namespace office {

// Sum of the cumulative quantities by the 6 characters of the code.
CodeCountTable ReadOldStockLedger(const std::string& path);

}  // namespace office
