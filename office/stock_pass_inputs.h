#pragma once
// What the stock-sold ledger is built from, all read before any ledger is written
// (office_inputs); the program's one set is StockInputs (office_state.h).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/data/price_list.h"

namespace office {

struct StockPassInputs {
  std::vector<PriceListEntry> articles;                           // price-list order
  std::unordered_map<std::string, std::int64_t> run_quantity;     // journal, by code
  std::unordered_map<std::string, std::int64_t> old_cumulative;  // old ledger, by code
};

}  // namespace office
