// The CPU of the office's stock-side steps over a large generated shop (20,000 articles,
// 1,000,000 journal lines, a 20,000-line old stock-sold ledger), each apart: the price
// list read, the stock counts taken in the fold's pass over the journal (the fold with
// the counter less the fold alone), the hand-over of the journal's counts after the fold,
// the old ledger read, the new ledger built, and the run's whole stock pass (the working
// box and its counter, the build, the durable replacement of SOLD.EVC, which the next
// round reads again). Each figure is the process's CPU time
// (CLOCK_PROCESS_CPUTIME_ID) around the very call the run makes, the lowest of the rounds.
// Not a test: it prints its figures. Usage: bench_stock_pass_phases_bench [journal lines] [articles]

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "office/journal_fold.h"
#include "office/office_state.h"
#include "office/old_stock_ledger.h"
#include "office/stock_inputs.h"
#include "office/stock_journal_scan.h"
#include "office/stock_ledger.h"
#include "tests/bench/bench_shop_folder.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Steps {
  double price_list = 1e9, fold_alone = 1e9, fold_counting = 1e9, quantities = 1e9, old_ledger = 1e9, build = 1e9,
         update = 1e9;
};

// The run's own order; the fold itself is timed by the other benchmarks.
void OneRound(Steps& best, std::size_t& ledger_bytes) {
  office::ResetJournalTotals();
  office::StockPassInputs in;
  double t = CpuSeconds();
  auto lap = [&t](double& step) {
    const double now = CpuSeconds();
    step = std::min(step, now - t);
    t = now;
  };
  in.articles = office::ReadOfficePriceList(office::kPriceListName);
  lap(best.price_list);
  office::FoldJournalFile(office::kJournalName);
  lap(best.fold_alone);
  office::ResetJournalTotals();
  t = CpuSeconds();
  office::JournalStockCounter stock(in.articles);
  const std::vector<long> torn = office::FoldJournalFile(office::kJournalName, &stock);
  lap(best.fold_counting);
  office::DeriveTotals();
  t = CpuSeconds();
  in.run_quantity = stock.Quantities(office::kJournalName, torn);
  lap(best.quantities);
  in.old_cumulative = office::ReadOldStockLedger(office::kStockLedgerName);
  lap(best.old_ledger);
  const std::string ledger = office::BuildStockLedger(in, [](long) {});
  lap(best.build);
  ledger_bytes = ledger.size();
  // As the run builds it (the working box with its counter) and writes it.
  office::StockInputs = std::move(in);
  t = CpuSeconds();
  office::UpdateStockLedger();
  lap(best.update);
}

}  // namespace

int main(int argc, char** argv) {
  const BenchShopFolder shop =
      EnterBenchShopFolder("stock-pass-phases-bench", argc > 1 ? std::atol(argv[1]) : 1000000, argc > 2 ? std::atoi(argv[2]) : 20000);
  Steps best;
  std::size_t ledger_bytes = 0;
  for (int round = 0; round < 7; ++round) OneRound(best, ledger_bytes);
  std::printf("files: %d price-list lines, %ld journal lines, %d old ledger lines; new ledger %zu bytes\n",
              shop.sizes.articles, shop.sizes.journal_lines, shop.sizes.old_ledger_lines, ledger_bytes);
  std::printf("%-52s %8s %8s\n", "step (CPU, lowest of seven)", "ms", "ns/line");
  auto row = [](const char* name, double seconds, int lines) {
    std::printf("%-52s %8.3f %8.0f\n", name, seconds * 1e3, seconds * 1e9 / lines);
  };
  row("price list read (ReadOfficePriceList)", best.price_list, shop.sizes.articles);
  row("journal fold alone (not the stock's)", best.fold_alone, static_cast<int>(shop.sizes.journal_lines));
  row("stock counts riding on the fold (the difference)", best.fold_counting - best.fold_alone,
      static_cast<int>(shop.sizes.journal_lines));
  row("journal counts handed over (Quantities)", best.quantities, shop.sizes.articles);
  row("old ledger read (ReadOldStockLedger)", best.old_ledger, shop.sizes.old_ledger_lines);
  row("new ledger built (BuildStockLedger)", best.build, shop.sizes.articles);
  row("the run's stock pass (box, build, durable write)", best.update, shop.sizes.articles);
  LeaveBenchShopFolder(shop);
  return 0;
}
