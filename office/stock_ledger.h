#pragma once
// SOLD.EVC, the stock-sold ledger: one line per price-list line, in price-list order,
// with the quantity sold in this run's journal, the cumulative quantity over all runs
// and the run quantity's worth at wholesale and at sales price.
//
// The ledger is built in one pass over each source: the journal's quantities by code
// and the old ledger's cumulative quantities by code are tables, so a year's journal
// and a large price list take seconds, not hours. The bytes are those of a rescan of
// the journal and the old ledger for every price-list line.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/data/price_list.h"
#include "office/stock_pass_inputs.h"

namespace office {

std::string FormatStockLedgerLine(const PriceListEntry& article, std::int64_t run_quantity,
                                  std::int64_t cumulative);
// The same line appended to the ledger being built, without a string of its own.
void AppendStockLedgerLine(std::string& ledger, const PriceListEntry& article, std::int64_t run_quantity,
                           std::int64_t cumulative);
// The whole new ledger; progress(n) is called after each of its lines.
template <typename Progress>
std::string BuildStockLedger(const StockPassInputs& in, Progress&& progress) {
  std::string ledger;
  ledger.reserve(in.articles.size() * 80);
  long n = 0;
  for (const PriceListEntry& article : in.articles) {
    const auto sold = in.run_quantity.find(article.ArticleCode);
    const auto old = in.old_cumulative.find(article.ArticleCode);
    const std::int64_t d = sold == in.run_quantity.end() ? 0 : sold->second;
    const std::int64_t k = (old == in.old_cumulative.end() ? 0 : old->second) + d;
    AppendStockLedgerLine(ledger, article, d, k);
    progress(++n);
  }
  return ledger;
}

// The pass of the run: the working box and its counter, the new ledger written to a
// temporary file and renamed over SOLD.EVC (an interrupted run leaves the previous
// ledger whole), then the work file SOLD deleted. A failed write stops the run.
void UpdateStockLedger();

}  // namespace office
