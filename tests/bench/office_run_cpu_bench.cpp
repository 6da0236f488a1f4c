// The CPU of the office run's phases over a large generated shop (20,000 articles,
// 1,000,000 journal lines, a 20,000-line old stock-sold ledger), beside the CPU of a
// `wc -l` child over the same files. Each phase is timed with the process's own
// user + system time (getrusage), around the very calls the run makes, in the run's
// order; each figure is the lowest of five rounds. The screens are left out: their
// waits cost no CPU.
// Not a test: it prints its figures. Usage: bench_office_run_cpu_bench [journal lines]

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/data/durable_file.h"
#include "office/day_ledger.h"
#include "office/fold_again_screen.h"
#include "office/journal_fold.h"
#include "office/journal_measure.h"
#include "office/ledger_append.h"
#include "office/office_inputs.h"
#include "office/office_state.h"
#include "office/old_stock_ledger.h"
#include "office/stock_inputs.h"
#include "office/stock_journal_scan.h"
#include "office/stock_ledger.h"
#include "tests/bench/bench_shop_folder.h"
#include "tests/bench/child_cpu.h"

namespace {

double OwnCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return CpuSeconds(u);
}

void Check(bool ok, const std::string& error) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  std::exit(1);
}

struct Phases {
  double read = 0, measure = 0, stock = 0, writes = 0;
  double total() const { return read + measure + stock + writes; }
};

// One office run's work without its screens, each phase's CPU apart.
Phases OfficeRunPhases() {
  Phases p;
  std::string error;
  double t = OwnCpu();
  auto lap = [&t](double& phase) {
    const double now = OwnCpu();
    phase = now - t;
    t = now;
  };
  office::ResetJournalTotals();
  // FOLDED.EVC, the price list, the journal's fold with the stock counts and its measure,
  // the old ledger.
  const office::JournalMeasure journal = office::ReadOfficeInputs();
  lap(p.read);
  // The record does not match: the check ends without its screen.
  office::AskFoldAgainWhenFolded(journal);
  Check(journal.Measured().lines > 0 && !journal.FoldedAgain(), "not the journal of the benchmark's shop");
  lap(p.measure);
  const std::string ledger = office::BuildStockLedger(office::StockInputs, [](long) {});
  lap(p.stock);
  Check(office::AppendBlockDurably(office::kDayLedgerName, office::FormatDayLedgerBlock(), &error), error);
  // Written beside the old ledger, so that every round reads the same files.
  Check(ReplaceFileDurably(office::kStockLedgerName + std::string(".new"), ledger, &error), error);
  lap(p.writes);
  return p;
}

Phases Lowest(const Phases& a, const Phases& b) {
  return {std::min(a.read, b.read), std::min(a.measure, b.measure), std::min(a.stock, b.stock),
          std::min(a.writes, b.writes)};
}

}  // namespace

int main(int argc, char** argv) {
  const BenchShopFolder shop = EnterBenchShopFolder("office-run-cpu-bench", argc > 1 ? std::atol(argv[1]) : 1000000);

  const std::vector<std::string> all{office::kJournalName, office::kPriceListName, office::kStockLedgerName};
  Phases best{1e9, 1e9, 1e9, 1e9}, worst{};
  double wc_best = 1e9, wc_worst = 0;
  for (int round = 0; round < 5; ++round) {
    const Phases p = OfficeRunPhases();
    best = Lowest(best, p);
    if (p.total() > worst.total()) worst = p;
    const double wc = WordCountChildCpu(all);
    Check(wc >= 0, "wc -l failed");
    wc_best = std::min(wc_best, wc);
    wc_worst = std::max(wc_worst, wc);
  }
  std::printf("files: %d price-list lines, %ld journal lines (%zu bytes), %d old ledger lines\n", shop.sizes.articles,
              shop.sizes.journal_lines, shop.journal_bytes, shop.sizes.old_ledger_lines);
  std::printf("%-58s %8s %8s\n", "phase (CPU ms, lowest of five; the slowest round's)", "ms", "slowest");
  auto row = [wc_best](const char* name, double lowest, double slowest) {
    std::printf("%-58s %8.1f %8.1f  %5.2f x wc\n", name, lowest * 1e3, slowest * 1e3, lowest / wc_best);
  };
  row("read: journal fold with stock counts and measure, the rest", best.read, worst.read);
  row("fold-again check: the measure recorded, FOLDED.EVC compared", best.measure, worst.measure);
  row("stock pass: the new stock-sold ledger built", best.stock, worst.stock);
  row("writes: day-ledger block, stock-sold ledger", best.writes, worst.writes);
  row("all phases", best.total(), worst.total());
  std::printf("%-58s %8.1f %8.1f\n", "wc -l child over the same three files", wc_best * 1e3, wc_worst * 1e3);
  std::printf("ratio: %.2f (goal: within 3)\n", best.total() / wc_best);
  LeaveBenchShopFolder(shop);
  return 0;
}
