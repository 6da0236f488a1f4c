#pragma once
// SOLD.EVC, the stock-sold ledger: one line per price-list line, in price-list order,
// with the quantity sold in this run's journal, the cumulative quantity over all runs
// and the run quantity's worth at wholesale and at sales price.
//
// The ledger is built in one pass over each source: the journal's quantities by code
// and the old ledger's cumulative quantities by code are tables, so a year's journal
// and a large price list take seconds, not hours. The bytes are those of a rescan of
// the journal and the old ledger for every price-list line.

#include <cstddef>
#include <string>
#include <string_view>

#include "office/stock_article.h"
#include "office/stock_ledger_line.h"
#include "office/stock_pass_inputs.h"

namespace office {

// The bytes of a line whose fields all fit their columns.
inline constexpr std::size_t kStockLedgerLineBytes = 78;
// How many lines ahead of the one being written its counts are fetched from memory.
inline constexpr std::size_t kStockLookAhead = 8;

// Starts loading the article's run quantity and old cumulative quantity from memory.
void PrefetchStockCounts(const StockPassInputs& in, const StockArticle& article);
// The article's line, with its run quantity and its cumulative quantity (the old one plus
// the run's).
void AppendStockLedgerLine(std::string& ledger, const StockPassInputs& in, const StockArticle& article);

// The bytes a piece of the new ledger gathers before it is handed on.
inline constexpr std::size_t kStockLedgerPiece = std::size_t{64} << 10;

// The new ledger in pieces of about kStockLedgerPiece bytes, each handed to
// take(std::string_view), which returns false to stop the pass (the pass then returns
// false); progress(n) is called after each of its lines. A run writes the pieces to the
// file as they come, so that a large price list's ledger is never held whole in memory.
template <typename Progress, typename Take>
bool MakeStockLedger(const StockPassInputs& in, Progress&& progress, Take&& take) {
  std::string piece;
  piece.reserve(kStockLedgerPiece + kStockLedgerLineBytes);
  const std::size_t n = in.articles.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The two tables' slots of a code further on are fetched while this line is written.
    if (i + kStockLookAhead < n) PrefetchStockCounts(in, in.articles[i + kStockLookAhead]);
    AppendStockLedgerLine(piece, in, in.articles[i]);
    progress(static_cast<long>(i + 1));
    if (piece.size() >= kStockLedgerPiece) {
      if (!take(std::string_view(piece))) return false;
      piece.clear();
    }
  }
  return piece.empty() || take(std::string_view(piece));
}

// The whole new ledger at once.
template <typename Progress>
std::string BuildStockLedger(const StockPassInputs& in, Progress&& progress) {
  std::string ledger;
  ledger.reserve(in.articles.size() * kStockLedgerLineBytes);
  MakeStockLedger(in, progress, [&ledger](std::string_view piece) {
    ledger += piece;
    return true;
  });
  return ledger;
}

// The pass of the run: the working box and its counter, the new ledger written to a
// temporary file and renamed over SOLD.EVC (an interrupted run leaves the previous
// ledger whole), then the work file SOLD deleted. A failed write stops the run.
void UpdateStockLedger();

}  // namespace office
