#pragma once
// The journal's quantities by article code for the stock pass, in one scan. A line
// counts when its first character is none of "*", "#" and "$" and the code after one
// more character is a price-list code; returns count with their negative quantities.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "price_list.h"

namespace office {

// torn_lines: line numbers the fold passed over as cut short (ascending); they do not
// count here either.
std::unordered_map<std::string, std::int64_t> ScanJournalQuantities(
    const std::string& path, const std::vector<PriceListEntry>& articles,
    const std::vector<long>& torn_lines);

}  // namespace office
