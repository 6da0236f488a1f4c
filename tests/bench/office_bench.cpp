// The office program's journal fold and stock pass on a large generated shop: 20,000
// articles, 1,000,000 journal lines and a 20,000-line old stock-sold ledger, timed beside
// `wc -l` over the same files (each the best of three runs on a warm cache).
// Not a test: it prints its figures.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/data/durable_file.h"
#include "office/day_ledger.h"
#include "office/journal_fold.h"
#include "office/ledger_append.h"
#include "office/office_inputs.h"
#include "office/office_state.h"
#include "office/old_stock_ledger.h"
#include "office/stock_inputs.h"
#include "office/stock_journal_scan.h"
#include "office/stock_ledger.h"
#include "tests/bench/bench_shop_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

struct PassTimes {
  double fold = 0, stock = 0;
  double total() const { return fold + stock; }
};

void Check(bool ok, const std::string& error) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  std::exit(1);
}

// The same steps as the run. The fold's pass over the journal also counts the stock, so
// the first figure is the price list, that pass and the day-ledger block; the second is
// the rest of the stock pass: the old ledger and the new ledger built and written.
PassTimes FoldAndStockPass() {
  PassTimes times;
  std::string error;
  auto start = Clock::now();
  office::ResetJournalTotals();
  office::StockPassInputs in;
  in.articles = office::ReadOfficePriceList(office::kPriceListName);
  office::JournalStockCounter stock(in.articles);
  const std::vector<long> torn = office::FoldJournalFile(office::kJournalName, &stock);
  office::DeriveTotals();
  in.run_quantity = stock.Quantities(office::kJournalName, torn);
  Check(office::AppendBlockDurably(office::kDayLedgerName, office::FormatDayLedgerBlock(), &error), error);
  times.fold = Seconds(start);

  start = Clock::now();
  in.old_cumulative = office::ReadOldStockLedger(office::kStockLedgerName);
  const std::string ledger = office::BuildStockLedger(in, [](long) {});
  // Written beside the old ledger, so that every round reads the same files.
  Check(ReplaceFileDurably(office::kStockLedgerName + std::string(".new"), ledger, &error), error);
  times.stock = Seconds(start);
  return times;
}

double WordCount() {
  const auto start = Clock::now();
  if (std::system("wc -l RESULT.EVC PRICELST.EVC SOLD.EVC > /dev/null") != 0) std::exit(1);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const BenchShopFolder shop = EnterBenchShopFolder("office-bench", argc > 1 ? std::atol(argv[1]) : 1000000);

  PassTimes ours{1e9, 1e9};
  double wc = 1e9;
  for (int i = 0; i < 3; ++i) {
    const PassTimes t = FoldAndStockPass();
    if (t.total() < ours.total()) ours = t;
    wc = std::min(wc, WordCount());
  }
  std::printf("files: %d price-list lines, %ld journal lines (%zu bytes), %d old ledger lines\n",
              shop.sizes.articles, shop.sizes.journal_lines, shop.journal_bytes, shop.sizes.old_ledger_lines);
  std::printf("price list, journal fold with the stock counts, day-ledger block: %.3f s\n", ours.fold);
  std::printf("rest of the stock pass (old ledger, new ledger): %.3f s\n", ours.stock);
  std::printf("fold + stock pass: %.3f s\n", ours.total());
  std::printf("wc -l over the same files: %.3f s\n", wc);
  std::printf("ratio: %.1f (goal: within 10)\n", ours.total() / wc);
  LeaveBenchShopFolder(shop);
  return 0;
}
