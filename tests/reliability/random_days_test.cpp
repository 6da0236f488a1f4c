// Random whole counter days: seeded key streams through runs of the counter, restarts
// and DAYEND, each run checked against its journal, the office's fold and the shop data.
// VIRMO_RANDOM_DAYS=N plays N days (default: as many as VIRMO_RANDOM_DAYS_SECONDS, 30,
// allow) from the seed VIRMO_RANDOM_DAYS_SEED (default 1); VIRMO_RANDOM_DAYS_SAVE=DIR
// writes a failing run as a scenario folder under DIR.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/random_day.h"
#include "tests/support/scripted_fixture.h"

namespace {

long Setting(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atol(text) : fallback;
}

std::string Report(std::uint64_t seed, const RandomDayResult& day) {
  std::string text = "seed " + std::to_string(seed) + ", run " + std::to_string(day.runs) + ":\n";
  for (const auto& fault : day.faults) text += "  " + fault + "\n";
  return text + "keys of the run: " + day.run_keys + "\n";
}

}  // namespace

using RandomDays = ScriptedTest;

TEST_F(RandomDays, EveryRunAgreesWithItsJournalAndTheOfficeFold) {
  const long days = Setting("VIRMO_RANDOM_DAYS", 0);
  const long seconds = Setting("VIRMO_RANDOM_DAYS_SECONDS", 30);
  const auto first_seed = static_cast<std::uint64_t>(Setting("VIRMO_RANDOM_DAYS_SEED", 1));
  const char* save_root = std::getenv("VIRMO_RANDOM_DAYS_SAVE");
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long played = 0, entries = 0, runs = 0, closed = 0, failed = 0;
  for (std::uint64_t seed = first_seed; days > 0 ? played < days : elapsed() < static_cast<double>(seconds); ++seed) {
    const RandomDayResult day = PlayRandomDay(seed);
    ++played;
    entries += day.entries;
    runs += day.runs;
    closed += day.closed;
    if (day.faults.empty()) continue;
    ADD_FAILURE() << Report(seed, day);
    if (save_root) SaveAsScenario(save_root, "random_day_" + std::to_string(seed), day);
    if (++failed == 3) break;
  }
  const double taken = elapsed();
  std::printf("random days: %ld days (%ld closed by DAYEND), %ld runs, %ld entries in %.1f s: %.1f days/s, %.0f "
              "entries/s\n",
              played, closed, runs, entries, taken, played / taken, entries / taken);
  // The feeder goes by the prompt on the screen, so a stray key leads a stream astray for
  // a key or two at most: all but a rare day must reach DAYEND.
  EXPECT_GE(closed * 100, played * 99) << "the key streams lost their way";
}
