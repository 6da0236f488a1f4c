#include "office/stock_ledger.h"

#include "common/data/durable_file.h"
#include "common/kit/screen_kit.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"
#include "office/working_box.h"

namespace office {

void PrefetchStockCounts(const StockPassInputs& in, const StockArticle& article) {
  const std::uint64_t code = CodeCountTable::Pack(article.ArticleCode);
  in.run_quantity.Prefetch(code);
  in.old_cumulative.Prefetch(code);
}

void AppendStockLedgerLine(std::string& ledger, const StockPassInputs& in, const StockArticle& article) {
  const std::uint64_t code = CodeCountTable::Pack(article.ArticleCode);
  const std::int64_t run = in.run_quantity.CountOf(code);
  AppendStockLedgerLine(ledger, article, run, in.old_cumulative.CountOf(code) + run);
}

void UpdateStockLedger() {
  DrawWorkingBox();
  // The screen is next presented after the pass, so only the last count is ever seen; the
  // counter is written at every kShownEvery-th line and at the last, which costs a
  // large price list nothing and leaves the same screen.
  constexpr long kShownEvery = 1024;
  const long lines = static_cast<long>(StockInputs.articles.size());
  DurableReplacement file(kStockLedgerName);
  const bool written = MakeStockLedger(
                           StockInputs,
                           [lines](long n) {
                             if (n % kShownEvery == 0 || n == lines) ShowWorkingProgress(n);
                           },
                           [&file](std::string_view piece) { return file.Write(piece); }) &&
                       file.Commit();
  if (!written) {
    // The rename may have happened before the directory flush failed: say which ledger
    // the file now holds.
    StopWithLedgersUndone("THE STOCK LEDGER CANNOT BE WRITTEN - STOPPED", kStockLedgerName, file.Error(),
                          file.Renamed() ? "SOLD.EVC holds this run's ledger, not yet safe on disk."
                                         : "SOLD.EVC is the ledger of the previous run.");
  }
  RemoveFile(kSoldWorkName);
}

}  // namespace office
