/*
 * Runs either program from start to end inside a test and hands back how it ended. RunPos and
 * RunOffice differ only in clock and program; both go through Run, which resets the shared state,
 * puts a new tone watch over the backend, types the keys and closes the journal afterwards. Files
 * in the directory are left alone between runs, so a later run finds what an earlier one wrote.
 */
#include "tests/reliability/reliability_fixture.h"

#include <exception>
#include <filesystem>

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shared_state.h"
#include "office/office_run.h"
#include "office/office_state.h"
#include "office/stock_ledger.h"
#include "pos/pos_state.h"
#include "pos/startup.h"
#include "tests/reliability/shop_day.h"

namespace {

// A run stopped by an error may leave the journal open; its flush may fail again.
void CloseJournalQuietly() {
  try {
    CloseJournal();
  } catch (const std::exception&) {
  }
}

void ResetBothPrograms() {
  pos::ResetPosState();
  ResetSharedState();
  office::ResetOfficeState();
}


}  // namespace

void ReliabilityTest::SetUp() {
  ScriptedTest::SetUp();
  ResetBothPrograms();
}

void ReliabilityTest::TearDown() {
  ResetBothPrograms();
  ScriptedTest::TearDown();  // takes the watch out before it goes
  watch_.reset();
}

RunOutcome ReliabilityTest::Run(const DateTime& now, const std::string& keys, void (*program)()) {
  ResetBothPrograms();
  while (sys().KeysLeft() > 0) sys().ReadKey();  // what a stopped run left unread
  // A new watch for each run, so ShownAtTone answers for the latest run only.
  watch_ = std::make_shared<ToneWatch>(backend_ ? *backend_ : sys());
  InstallPlatform(watch_.get());
  CalibratePauses();
  // The clock is set on the scripted platform even when SetRunBackend gave another backend, which
  // sees it only by forwarding there.
  sys().SetNow(now);
  Type(keys);
  RunOutcome out = RunToItsEnd(program);
  CloseJournalQuietly();
  office::PrinterFile.reset();  // the office's printer goes back while its backend is there
  return out;
}

RunOutcome ReliabilityTest::RunPos(const std::string& keys) {
  return Run(shop_day::kDayStart, keys, pos::RunPointOfSale);
}

RunOutcome ReliabilityTest::RunOffice(const std::string& keys) {
  return Run(shop_day::kOfficeRun, keys, office::RunOffice);
}

bool ReliabilityTest::ShownAtTone(const std::string& text) const {
  // Before the first run there is no watch, and the answer is false.
  return watch_ && watch_->ShownAnywhereAtTone(text);
}

std::map<std::string, std::string> ReliabilityTest::DirectoryFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    const std::string name = entry.path().filename().string();
    files[name] = ReadFile(name);
  }
  return files;
}

void ReliabilityTest::RemoveAllFiles() const {
  // Subfolders go with their contents, but the directory itself stays for the next run.
  for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove_all(entry.path());
}
