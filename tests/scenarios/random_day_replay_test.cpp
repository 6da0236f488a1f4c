// A random counter day's run saved as a scenario folder replays as the very same run: the
// folder's keys hold each piece back until the counter asked for it, as the seeded run
// typed it, so the pauses, the timed waits and the clock meet the keys as they did then.
// The journal, the printer and ports, every file, the end and the last screen must agree
// byte for byte; played as one plain script without those marks, most days go astray.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"
#include "tests/reliability/random_day.h"
#include "tests/scenarios/first_difference.h"
#include "tests/scenarios/run_results.h"
#include "tests/scenarios/scenario_folder.h"
#include "tests/scenarios/scenario_runner.h"

namespace {

struct ReplayCase {
  std::uint64_t seed;
  int up_to_run;         // the run saved; the day's runs before it leave the shop it finds
  int runs;              // the runs of the day played, up to that one
  bool closed;           // it closed the day with DAYEND; otherwise its keys ran out
  bool astray_unmarked;  // played as one plain script, it turns out otherwise
};

constexpr int kLast = kRandomDayMostRuns;

void PrintTo(const ReplayCase& c, std::ostream* out) { *out << "seed " << c.seed << ", run " << c.up_to_run; }

// Days of one run and of several, runs closed by DAYEND and runs cut off for a restart,
// on the journal of the runs before them.
const ReplayCase kCases[] = {
    {1, kLast, 1, true, true},  {2, kLast, 1, true, true},  {3, kLast, 4, true, true},  {3, 1, 1, false, false},
    {5, kLast, 3, true, true},  {6, kLast, 1, true, true},  {8, 1, 1, false, true},     {10, kLast, 3, true, false},
    {21, 2, 2, false, true},    {21, kLast, 3, true, true}, {32, 3, 3, false, true},    {32, kLast, 4, true, true},
    {57, kLast, 3, true, true},
};

std::vector<ReplayCase> AstrayUnmarked() {
  std::vector<ReplayCase> cases;
  for (const ReplayCase& c : kCases)
    if (c.astray_unmarked) cases.push_back(c);
  return cases;
}

std::string EraseAll(std::string text, const std::string& what) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
  return text;
}

// The first lines that differ of each name whose bytes differ; empty when all agree.
std::string Differences(const FileSet& seeded, const FileSet& replayed) {
  std::set<std::string> names;
  for (const auto& entry : seeded) names.insert(entry.first);
  for (const auto& entry : replayed) names.insert(entry.first);
  std::string text;
  for (const std::string& name : names) {
    const auto a = seeded.find(name);
    const auto b = replayed.find(name);
    if (a == seeded.end() || b == replayed.end())
      text += name + (a == seeded.end() ? " only in the replay\n" : " only in the seeded run\n");
    else
      text += FirstDifference(name, a->second, b->second);
  }
  return text;
}

class RandomDayReplay : public ScenarioRunner, public ::testing::WithParamInterface<ReplayCase> {
 protected:
  // The seeded day in a folder of its own, its last run saved as a scenario folder there,
  // and the differences between what that run left and what the folder's replay leaves.
  std::string ReplayDifferences(bool marked) {
    const ReplayCase& c = GetParam();
    std::filesystem::current_path(day_folder_.path());
    const RandomDayResult day = PlayRandomDay(c.seed, c.up_to_run);
    SaveAsScenario(day_folder_.path().string(), "saved", day);
    std::filesystem::current_path(dir());
    EXPECT_EQ(day.runs, c.runs);
    EXPECT_EQ(day.closed, c.closed);
    EXPECT_TRUE(day.faults.empty()) << day.faults.front();
    const FileSet seeded =
        RunResults({day.outcome, day.keys_left, day.screen, day.files_after_run, day.devices},
                   day_folder_.path().string());
    ScenarioFolder saved = ReadScenario(day_folder_.path() / "saved");
    if (!marked) saved.keys = EraseAll(saved.keys, "<asked>");
    return Differences(seeded, RunScenario(saved));
  }

 private:
  TempDir day_folder_;
};

using RandomDayPlainScript = RandomDayReplay;

TEST_P(RandomDayReplay, TheSavedFolderLeavesWhatTheSeededRunLeft) { EXPECT_EQ(ReplayDifferences(true), ""); }

// The marks are what keeps the run in step: without them the same keys go astray.
TEST_P(RandomDayPlainScript, WithoutTheMarksTheSameKeysGoAstray) { EXPECT_NE(ReplayDifferences(false), ""); }

std::string SeedName(const ::testing::TestParamInfo<ReplayCase>& info) {
  const ReplayCase& c = info.param;
  return "seed_" + std::to_string(c.seed) + (c.up_to_run == kLast ? "" : "_run_" + std::to_string(c.up_to_run));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDayReplay, ::testing::ValuesIn(kCases), SeedName);
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDayPlainScript, ::testing::ValuesIn(AstrayUnmarked()), SeedName);

}  // namespace
