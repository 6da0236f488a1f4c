// The CPU of the whole office program over a large generated shop (20,000 articles,
// 1,000,000 journal lines, a 20,000-line old stock-sold ledger), beside that of a `wc -l`
// child over the same three files. The real virmoo runs on a pseudo-terminal this
// benchmark holds, from its start to its end: each screen is answered with a key once
// the program waits for one (N to renaming the ledgers, Y to folding a journal again, any
// other key elsewhere) until the finish screen lets it end, and its user + system time is
// what wait4 gives as it is reaped; the CPU it had used when it showed the finish screen
// is taken too (its end after the last key is closing down). The waits at the screens
// cost no CPU, so the keys' timing does not count. Each round (five unless a fourth
// argument says) runs on a fresh copy of the shop.
// Not a test: it prints its figures.
// Usage: bench_office_process_cpu_bench [path of virmoo] [journal lines] [articles] [rounds]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "office/folded_record.h"
#include "office/office_state.h"
#include "tests/bench/bench_shop_folder.h"
#include "tests/bench/child_cpu.h"
#include "tests/bench/program_on_pty.h"

namespace {

namespace fs = std::filesystem;
using Clock = ProgramOnPty::Clock;
using namespace std::chrono_literals;

// Thrown, so that the program on the pty is ended and the shop removed on the way out.
[[noreturn]] void Fail(const std::string& error) { throw std::runtime_error(error); }

// The shop as the run finds it: the large files linked (the run only reads them), the
// ones it may replace or change copied.
fs::path FreshRoundFolder(const fs::path& shop, int round) {
  const fs::path folder = shop / ("round-" + std::to_string(round));
  fs::create_directory(folder);
  for (const char* name : {office::kJournalName, office::kPriceListName}) fs::create_hard_link(shop / name, folder / name);
  for (const char* name : {office::kStockLedgerName, office::kFoldedRecordName, "SHOPDATA.EVC"}) {
    fs::copy_file(shop / name, folder / name);
  }
  return folder;
}

// The key for the screen the program drew since the last key.
std::string KeyFor(const std::string& drawn) {
  if (drawn.find("RENAMED") != std::string::npos) return "n";
  if (drawn.find("AGAIN") != std::string::npos) return "y";
  return "x";
}

struct RoundCpu {
  double user = 0, system = 0;
  long page_faults = 0;  // each costs a few microseconds of system time
  double to_finish = -1;  // user + system when the finish screen waited for its key
  double total() const { return user + system; }
};

// One whole run of the program; its CPU from start to end.
RoundCpu RunToTheEnd(const std::string& program, const fs::path& folder) {
  ProgramOnPty office(program, folder);
  const auto give_up = Clock::now() + 300s;
  std::string drawn;
  bool answered = true;  // the last key has been answered with a change of the screen
  auto last_key = Clock::now();
  int status = 0;
  rusage usage{};
  int keys = 0;
  double to_finish = -1;
  while (!office.Ended(status, usage)) {
    if (Clock::now() > give_up) Fail("virmoo did not end within 300 s; keys typed: " + std::to_string(keys));
    const bool quiet = office.Read(Clock::now() + 300ms, 100ms) == 0;
    const std::string arrived = office.TakeReceived();
    drawn += arrived;
    answered = answered || !arrived.empty();
    // A key lost between the program's screens is typed again after a while.
    const bool stuck = Clock::now() - last_key > 5s;
    if (quiet && office.Waiting() && (answered || stuck)) {
      if (drawn.find("F I N I S H") != std::string::npos) to_finish = office.CpuSoFar();
      office.Type(KeyFor(drawn));
      ++keys;
      drawn.clear();
      answered = false;
      last_key = Clock::now();
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("virmoo did not end with exit code 0");
  // The run's last change replaces the record with this journal's.
  std::ifstream record_file(folder / office::kFoldedRecordName, std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(record_file)), std::istreambuf_iterator<char>());
  const auto folded = office::ParseFoldedRecord(record);
  if (!folded || folded->length != static_cast<long long>(fs::file_size(folder / office::kJournalName))) {
    Fail("virmoo ended without completing its run");
  }
  if (to_finish < 0) Fail("virmoo ended without a finish screen whose CPU could be read");
  return {Seconds(usage.ru_utime), Seconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt, to_finish};
}

}  // namespace

int main(int argc, char** argv) {
  // Absolute: the program starts in the round's folder.
  const std::string program =
      fs::absolute(argc > 1 ? fs::path(argv[1]) : fs::read_symlink("/proc/self/exe").parent_path() / "virmoo").string();
  if (!fs::exists(program)) {
    std::fprintf(stderr, "usage: %s [path of virmoo] [journal lines] [articles] [rounds]\n", argv[0]);
    return 2;
  }
  const BenchShopFolder shop = EnterBenchShopFolder("office-process-cpu-bench", argc > 2 ? std::atol(argv[2]) : 1000000,
                                                   argc > 3 ? std::atoi(argv[3]) : 20000);
  fs::copy_file(fs::path(VIRMO_SAMPLE_DIR) / "SHOPDATA.EVC", shop.dir / "SHOPDATA.EVC");

  const std::vector<std::string> all{office::kJournalName, office::kPriceListName, office::kStockLedgerName};
  std::vector<RoundCpu> runs;
  std::vector<double> counts;
  try {
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    for (int round = 0; round < rounds; ++round) {
      const fs::path folder = FreshRoundFolder(shop.dir, round);
      runs.push_back(RunToTheEnd(program, folder));
      fs::remove_all(folder);
      counts.push_back(WordCountChildCpu(all));
      if (counts.back() < 0) Fail("wc -l failed");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    LeaveBenchShopFolder(shop);
    return 1;
  }
  std::printf("files: %d price-list lines, %ld journal lines (%zu bytes), %d old ledger lines\n", shop.sizes.articles,
              shop.sizes.journal_lines, shop.journal_bytes, shop.sizes.old_ledger_lines);
  std::printf("%-8s %10s %10s %10s %8s %12s %12s %8s %8s\n", "round", "user ms", "system ms", "virmoo ms", "faults",
              "to finish ms", "wc -l ms", "ratio", "finish");
  for (std::size_t k = 0; k < runs.size(); ++k) {
    std::printf("%-8zu %10.1f %10.1f %10.1f %8ld %12.1f %12.1f %8.2f %8.2f\n", k + 1, runs[k].user * 1e3,
                runs[k].system * 1e3, runs[k].total() * 1e3, runs[k].page_faults, runs[k].to_finish * 1e3,
                counts[k] * 1e3, runs[k].total() / counts[k], runs[k].to_finish / counts[k]);
  }
  const auto by_total = [](const RoundCpu& a, const RoundCpu& b) { return a.total() < b.total(); };
  const double best = std::min_element(runs.begin(), runs.end(), by_total)->total();
  const double worst = std::max_element(runs.begin(), runs.end(), by_total)->total();
  const double wc_best = *std::min_element(counts.begin(), counts.end());
  const double wc_worst = *std::max_element(counts.begin(), counts.end());
  std::printf("best:  virmoo %.1f ms, wc -l %.1f ms, ratio %.2f\n", best * 1e3, wc_best * 1e3, best / wc_best);
  std::printf("worst: virmoo %.1f ms, wc -l %.1f ms, ratio %.2f\n", worst * 1e3, wc_worst * 1e3, worst / wc_worst);
  // On a shared machine both programs' times move with its load; the ratio within a
  // round, where both ran under the same load, moves least.
  const auto lowest_and_median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return std::pair(v.front(), v[v.size() / 2]);
  };
  std::vector<double> ratios, finish_ratios, totals, finishes;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    ratios.push_back(runs[k].total() / counts[k]);
    finish_ratios.push_back(runs[k].to_finish / counts[k]);
    totals.push_back(runs[k].total());
    finishes.push_back(runs[k].to_finish);
  }
  const auto [ratio_low, ratio_median] = lowest_and_median(ratios);
  const auto [finish_low, finish_median] = lowest_and_median(finish_ratios);
  std::printf("ratio within a round, to the end: lowest %.2f, median %.2f\n", ratio_low, ratio_median);
  std::printf("ratio within a round, to the finish screen: lowest %.2f, median %.2f\n", finish_low, finish_median);
  std::printf("virmoo median: %.1f ms to the end, %.1f ms to the finish screen\n",
              lowest_and_median(totals).second * 1e3, lowest_and_median(finishes).second * 1e3);
  std::printf("goal: virmoo within 3 x wc -l\n");
  LeaveBenchShopFolder(shop);
  return 0;
}
