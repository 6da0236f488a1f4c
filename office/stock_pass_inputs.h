#pragma once
// What the stock-sold ledger is built from, all read before any ledger is written
// (office_inputs); the program's one set is StockInputs (office_state.h).

#include <vector>

#include "office/stock_article.h"
#include "office/code_count_table.h"

namespace office {

struct StockPassInputs {
  std::vector<StockArticle> articles;  // price-list order
  CodeCountTable run_quantity;           // journal, by code
  CodeCountTable old_cumulative;         // old ledger, by code
};

}  // namespace office
