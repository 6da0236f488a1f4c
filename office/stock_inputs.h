#pragma once
// What the stock pass reads besides the journal: every line of the price list and the
// cumulative quantities of the previous stock-sold ledger. Both are read whole before
// any ledger is written, so a line whose numbers cannot be read (DataFileError naming
// the file and the line) stops the run while the ledgers are untouched.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "price_list.h"

namespace office {

// Per line: the code as 6 characters, 29 characters of description (not used), the
// wholesale price, the sales price and the trailing number, each on that line. The list
// ends at a ^Z or before the empty lines that close it, as the counter reads it.
std::vector<PriceListEntry> ReadOfficePriceList(const std::string& path);

// Sum of the cumulative quantities by 6-character code. Per line: the code, then the
// trailing number, the run quantity and the cumulative quantity as numbers between
// blanks, so that fields wider than their columns are still read as what they are. No
// file (the first run) gives an empty table.
std::unordered_map<std::string, std::int64_t> ReadOldStockLedger(const std::string& path);

}  // namespace office
