// The office program's fold over a long journal: one million lines, and ten years of a
// shop's days (3.65 million lines), each timed beside `wc -l` over the same journal (the
// best of five runs on a warm cache). The fold is the price list read and the one pass
// over the journal that makes the day figures and the stock counts.
// Not a test: it prints its figures. Usage: bench_long_history_bench [folder]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "office/journal_fold.h"
#include "office/office_inputs.h"
#include "office/office_state.h"
#include "office/stock_inputs.h"
#include "office/stock_journal_scan.h"
#include "tests/office/generated_shop_files.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Step>
double BestOfFive(Step step) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    step();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void Fold() {
  office::ResetJournalTotals();
  const auto articles = office::ReadOfficePriceList(office::kPriceListName);
  office::JournalStockCounter stock(articles);
  const std::vector<long> torn = office::FoldJournalFile(office::kJournalName, &stock);
  office::DeriveTotals();
  const auto quantities = stock.Quantities(office::kJournalName, torn);
  if (quantities.empty() && !articles.empty()) std::exit(1);
}

void CountLines() {
  if (std::system("wc -l RESULT.EVC > /dev/null") != 0) std::exit(1);
}

// Starting the shell and wc costs the same for any file; it is taken off wc's time so
// that the ratio compares the passes over the bytes.
void CountNoLines() {
  if (std::system("wc -l /dev/null > /dev/null") != 0) std::exit(1);
}

struct Figures {
  long lines;
  std::uintmax_t bytes;
  double fold, wc;
};

double start_of_wc = 0;

Figures Measure(long lines) {
  GeneratedShopSizes sizes;
  sizes.articles = 20000;
  sizes.journal_lines = lines;
  sizes.old_ledger_lines = 0;
  {
    const GeneratedShopFiles files = GenerateShopFiles(sizes);
    std::ofstream(office::kPriceListName, std::ios::binary) << files.price_list;
    std::ofstream(office::kJournalName, std::ios::binary) << files.journal;
  }
  Figures f{lines, std::filesystem::file_size(office::kJournalName), 0, 0};
  f.fold = BestOfFive(Fold);
  f.wc = BestOfFive(CountLines) - start_of_wc;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path base = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  const auto dir = base / ("long-history-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  for (int k = 0; k < 5; ++k) office::SalesPersons[k] = {static_cast<char>('A' + k), "PERSON"};
  TaxRate = 10;

  start_of_wc = BestOfFive(CountNoLines);
  const Figures year = Measure(1000000), decade = Measure(3650000);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  std::printf("starting wc -l, taken off its times: %.4f s\n", start_of_wc);
  for (const Figures& f : {year, decade}) {
    std::printf("%ld journal lines (%ju bytes): fold %.3f s (%.0f ns a line), wc -l %.3f s, ratio %.2f\n", f.lines,
                f.bytes, f.fold, f.fold * 1e9 / static_cast<double>(f.lines), f.wc, f.fold / f.wc);
  }
  std::printf("ten years' ratio against one million lines': %.2fx (goal: the same, within 1.2x)\n",
              (decade.fold / decade.wc) / (year.fold / year.wc));
  return 0;
}
