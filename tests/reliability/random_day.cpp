/*
 * Plays a seeded counter day in the current folder and checks what each run leaves behind.
 * PlayRandomDay writes fresh shop files, then gives each run a new scripted platform with a feeder
 * on top and passes the feeder to RunCounterAndCheck. That copies the journal and shop data, plays
 * the run, and compares the files afterwards with the copies and the counter's own figures. One
 * generator serves the day and all its feeders, so adding or reordering a draw changes every later
 * key of a seed.
 */
#include "tests/reliability/random_day.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/data/journal.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shared_state.h"
#include "common/platform/scripted_platform.h"
#include "office/office_state.h"
#include "pos/pos_state.h"
#include "pos/startup.h"
#include "tests/reliability/counter_day_check.h"
#include "tests/reliability/random_day_feeder.h"
#include "tests/reliability/shop_day.h"

namespace {

constexpr const char* kShopFiles[] = {"SHOPDATA.EVC", "PRICELST.EVC", "RESULT.EVC"};
constexpr int kMaxEntriesPerRun = 30;

// A file that is missing or cannot be opened reads as empty, so a journal not yet written counts
// as no bytes.
std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

NamedBytes FolderFiles() {
  NamedBytes files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = FileBytes(entry.path().string());
  return files;
}

void ResetPrograms() {
  pos::ResetPosState();
  ResetSharedState();
  office::ResetOfficeState();
}

long TotalLines(const std::string& lines) {
  long n = 0;
  for (std::size_t at = lines.find("# Total*"); at != std::string::npos; at = lines.find("# Total*", at + 1)) ++n;
  return n;
}

// Whether the run stopped at one of the panels after DAYEND (the takings, the finish box,
// the closing text): the takings screen has changed the day's totals for its display
// already.
bool AtDayEnd() {
  for (const char* text : {"TODAYS TAKINGS ARE", "F I N I S H", "is now finish and all results", "should now run"})
    for (int row = 1; row <= 25; ++row)
      if (Screen().RowText(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

CounterRunResult RunCounterAndCheck(Platform& backend) {
  CounterRunResult result;
  const std::string journal_before = FileBytes(kJournalFileName);
  const std::string shop_before = FileBytes("SHOPDATA.EVC");
  ResetPrograms();
  InstallPlatform(&backend);
  CalibratePauses();
  result.outcome = RunToItsEnd(pos::RunPointOfSale);
  const RunOutcome& out = result.outcome;
  // Exit code 0 with a reason is not a close: it is reported below as a fault.
  result.closed_day = out.exited && out.exit_code == 0 && out.reason.empty();
  // Keys that run out cut the run off where it stood; every other end is a fault.
  if (out.exited && !result.closed_day)
    result.faults.push_back("stopped with exit code " + std::to_string(out.exit_code) + ": " + out.reason);
  else if (!out.error.empty())
    result.faults.push_back("error: " + out.error);
  else if (!out.exited && !out.script_ran_out)
    result.faults.push_back("the program returned without ending");
  try {
    // Closed before the journal is read back for the checks; a failure is kept as a fault, so
    // those checks still run.
    CloseJournal();
  } catch (const std::exception& e) {
    result.faults.push_back(std::string("the journal did not close: ") + e.what());
  }
  // The figures and the screen must be taken before ResetPrograms puts the programs' state back.
  const counter_check::CounterFigures figures = counter_check::CounterFiguresOfRun(result.closed_day || AtDayEnd());
  result.screen = Screen();
  ResetPrograms();
  // The backend belongs to the caller and may be gone soon after this returns, so it must not stay
  // installed.
  InstallPlatform(nullptr);

  const std::string journal = FileBytes(kJournalFileName);
  if (journal.compare(0, journal_before.size(), journal_before) != 0)
    result.faults.push_back("the journal of earlier runs changed");
  // The journal may only grow: from 120 bytes to 150, the last 30 are this run's lines. If it
  // shrank, substr would throw for a start past the end, so the run then counts as having written
  // nothing.
  const std::string run_lines = journal.size() > journal_before.size() ? journal.substr(journal_before.size()) : "";
  result.entries = TotalLines(run_lines);
  for (auto& f : counter_check::RunJournalFaults(run_lines, figures)) result.faults.push_back(std::move(f));
  for (auto& f : counter_check::ShopDataFaults(shop_before, FileBytes("SHOPDATA.EVC"), result.closed_day))
    result.faults.push_back(std::move(f));
  return result;
}

RandomDayResult PlayRandomDay(std::uint64_t seed, int up_to_run) {
  RandomDayResult day;
  // The journal goes too, so nothing of an earlier day is carried into this one.
  for (const char* name : kShopFiles) std::filesystem::remove(name);
  std::ofstream("SHOPDATA.EVC", std::ios::binary) << shop_day::ShopDataText();
  std::ofstream("PRICELST.EVC", std::ios::binary) << shop_day::PriceListText();
  std::mt19937_64 random(seed);
  // The remainder is 0 to 3, so a draw of 10 gives 2 and a day of 3 runs.
  const int runs = 1 + static_cast<int>(random() % kRandomDayMostRuns);
  // up_to_run cuts the day short without touching runs, which also decides who types DAYEND. With
  // 3 runs drawn and up_to_run 2, run 2 still ends by a restart, with the same keys as in the full
  // day.
  for (int run = 1; run <= runs && run <= up_to_run; ++run) {
    day.files_before_run.clear();
    for (const char* name : kShopFiles)
      if (std::filesystem::exists(name)) day.files_before_run[name] = FileBytes(name);
    ScriptedPlatform scripted;
    scripted.SetNow(shop_day::kDayStart);
    const int entries = 1 + static_cast<int>(random() % kMaxEntriesPerRun);
    RandomDayFeeder feeder(scripted, random, entries, run == runs);
    const CounterRunResult result = RunCounterAndCheck(feeder);
    ++day.runs;
    // Runs and entries add up over the day; the other fields are overwritten, so they tell of the
    // last run played.
    day.entries += result.entries;
    day.run_keys = feeder.Typed();
    day.faults = result.faults;
    day.closed = result.closed_day;
    day.outcome = result.outcome;
    day.keys_left = scripted.KeysLeft();
    day.screen = result.screen;
    day.files_after_run = FolderFiles();
    for (const char* device : {"LPT1", "COM1", "COM2"}) day.devices[device] = scripted.DeviceOutput(device);
    if (!day.faults.empty()) break;
  }
  return day;
}

void SaveAsScenario(const std::string& root, const std::string& name, const RandomDayResult& day) {
  const std::filesystem::path folder = std::filesystem::path(root) / name;
  std::filesystem::create_directories(folder / "shop");
  std::filesystem::create_directories(folder / "expected");
  for (const auto& [file, bytes] : day.files_before_run) std::ofstream(folder / "shop" / file, std::ios::binary) << bytes;
  const DateTime& t = shop_day::kDayStart;  // every run of a day starts at it
  char clock[32];
  std::snprintf(clock, sizeof clock, "%04d-%02d-%02d %02d:%02d:%02d\n", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::ofstream(folder / "clock") << clock;
  // A line for each piece of keys the run was given when it asked for one.
  std::string pieces = day.run_keys;
  // The search starts at 1 to leave the first marker on the first line. In "<asked>A<asked>B" the
  // second marker is at 8; the line break moves it to 9 and the search goes on from 10. Going on
  // from 9 would find the same marker forever.
  for (std::size_t at = pieces.find("<asked>", 1); at != std::string::npos; at = pieces.find("<asked>", at + 2))
    pieces.insert(at, "\n");
  std::ofstream keys(folder / "keys");
  keys << "# a random counter run that broke a check: " << (day.faults.empty() ? "" : day.faults.front()) << "\n";
  keys << pieces << "\n";
}
