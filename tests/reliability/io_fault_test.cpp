// Every write and every flush of a whole day at the counter and of an office run failing
// in turn, with a full disk and with an I/O error: the program ends with a message that
// names the file and the error, never crashes, and leaves every file whole: the journal
// whole lines the entries wrote, the shop data and the ledgers old or new.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "common/data/durable_file.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/shop_day.h"

namespace {

using FileSet = std::map<std::string, std::string>;

struct FaultKind {
  FileStep step;
  const char* name;
};
constexpr FaultKind kFaultKinds[] = {
    {FileStep::kWrite, "write"}, {FileStep::kSync, "flush"}, {FileStep::kSyncDirectory, "directory flush"}};
constexpr int kErrors[] = {ENOSPC, EIO};

class IoFaultTest : public ReliabilityTest {
 protected:
  void Restore(const FileSet& files) {
    RemoveAllFiles();
    for (const auto& [name, bytes] : files) WriteFile(name, bytes);
  }
  // The calls of each step in an undisturbed run from the files; end gets the files after.
  template <typename Run>
  std::map<FileStep, int> CountCalls(const FileSet& start, Run run, FileSet& end) {
    Restore(start);
    ScopedFileFault counting;
    const RunOutcome out = run();
    EXPECT_TRUE(out.exited && out.error.empty()) << out.error;
    end = DirectoryFiles();
    std::map<FileStep, int> calls;
    for (const FaultKind& k : kFaultKinds) calls[k.step] = counting.Calls(k.step);
    return calls;
  }
  static bool SameFile(const FileSet& now, const FileSet& other, const std::string& name) {
    const auto it = now.find(name), was = other.find(name);
    return it == now.end() ? was == other.end() : was != other.end() && was->second == it->second;
  }
  static bool OldOrNew(const FileSet& now, const FileSet& before, const FileSet& after, const std::string& name) {
    const auto it = now.find(name);
    const auto was = before.find(name), will = after.find(name);
    if (it == now.end()) return was == before.end();
    return (was != before.end() && was->second == it->second) || (will != after.end() && will->second == it->second);
  }
};

TEST_F(IoFaultTest, DayAtTheCounter) {
  shop_day::WriteShopFiles();
  const FileSet before = DirectoryFiles();
  FileSet after;
  const auto calls = CountCalls(before, [&] { return RunPos(shop_day::kPosDayKeys); }, after);
  ASSERT_GE(calls.at(FileStep::kWrite), 10);
  ASSERT_GE(calls.at(FileStep::kSync), 5);
  const std::string& full_journal = after.at("RESULT.EVC");
  int tried = 0;
  for (const FaultKind& kind : kFaultKinds) {
    for (int error : kErrors) {
      for (int n = 1; n <= calls.at(kind.step); ++n) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " fails with " + std::strerror(error));
        Restore(before);
        RunOutcome out;
        {
          ScopedFileFault fault({kind.step, n, error, kind.step == FileStep::kWrite ? 20u : 0u});
          out = RunPos(shop_day::kPosDayKeys);
          ASSERT_TRUE(fault.Fired());
        }
        ++tried;
        const FileSet now = DirectoryFiles();
        // A journal that takes no more stops the day with its name and the error; the shop
        // data write-back that fails leaves the old file, which holds the same settings.
        if (out.exited) {
          EXPECT_EQ(out.exit_code, 0);
          EXPECT_TRUE(OldOrNew(now, before, after, "SHOPDATA.EVC"));
        } else {
          EXPECT_NE(out.error.find("RESULT.EVC"), std::string::npos) << out.error;
          EXPECT_NE(out.error.find(std::strerror(error)), std::string::npos) << out.error;
          EXPECT_EQ(now.at("SHOPDATA.EVC"), before.at("SHOPDATA.EVC"));
        }
        EXPECT_FALSE(out.script_ran_out);
        EXPECT_EQ(now.count("SHOPDATA.EVC.tmp"), 0u);
        const std::string& journal = now.at("RESULT.EVC");
        EXPECT_EQ(full_journal.compare(0, journal.size(), journal), 0) << "not what the day wrote";
        EXPECT_EQ(journal.substr(journal.size() - 2), "\r\n") << "a torn line";
      }
    }
  }
  EXPECT_EQ(tried, 2 * (calls.at(FileStep::kWrite) + calls.at(FileStep::kSync) + calls.at(FileStep::kSyncDirectory)));
}

TEST_F(IoFaultTest, OfficeRun) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  ASSERT_TRUE(RunOffice(shop_day::kOfficeRunKeys).exited);  // ledgers of an earlier run
  shop_day::ArchiveJournal();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);  // the next day's journal
  const FileSet before = DirectoryFiles();
  FileSet after;
  const auto calls = CountCalls(before, [&] { return RunOffice(shop_day::kOfficeRunKeys); }, after);
  ASSERT_GE(calls.at(FileStep::kWrite), 3);
  for (const FaultKind& kind : kFaultKinds) {
    for (int error : kErrors) {
      for (int n = 1; n <= calls.at(kind.step); ++n) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " fails with " + std::strerror(error));
        Restore(before);
        RunOutcome out;
        {
          ScopedFileFault fault({kind.step, n, error, kind.step == FileStep::kWrite ? 20u : 0u});
          out = RunOffice(std::string(shop_day::kOfficeRunKeys) + "x");
          ASSERT_TRUE(fault.Fired());
        }
        EXPECT_TRUE(out.exited && out.error.empty()) << out.error << " ran out: " << out.script_ran_out;
        EXPECT_EQ(out.exit_code, 1) << "the stop screen ends the run";
        EXPECT_TRUE(ShownAtTone("CANNOT BE WRITTEN - STOPPED"));
        EXPECT_TRUE(ShownAtTone(std::strerror(error)));
        const FileSet now = DirectoryFiles();
        for (const char* name : {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC"}) {
          EXPECT_TRUE(OldOrNew(now, before, after, name)) << name;
        }
        // The books change together: a failure before the run's end undoes every change.
        bool all_old = true, all_new = true;
        for (const char* name : {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC", "FOLDED.EVC"}) {
          all_old = all_old && SameFile(now, before, name);
          all_new = all_new && SameFile(now, after, name);
        }
        EXPECT_TRUE(all_old || all_new) << "the books changed in part";
        // The stop screen tells which.
        if (all_old) {
          EXPECT_TRUE(ShownAtTone("No ledger has been changed.") ||
                      ShownAtTone("Every ledger is as it was before this run."));
        } else {
          EXPECT_TRUE(ShownAtTone("Every ledger holds this run"));
        }
        EXPECT_EQ(now.count("OFFICE.RUN") + now.count("OFFICE.SLD"), 0u);
        for (const char* name : {"RESULT.EVC", "PRICELST.EVC", "SHOPDATA.EVC"}) EXPECT_EQ(now.at(name), before.at(name));
        EXPECT_EQ(now.count("SOLD.EVC.tmp"), 0u);
      }
    }
  }
}

// A ledger write that fails and an undo that fails too: the stop screen says the record
// is kept, and the next run undoes the first before it runs as one uninterrupted run.
TEST_F(IoFaultTest, OfficeRunWhoseUndoFailsIsUndoneByTheNext) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  ASSERT_TRUE(RunOffice(shop_day::kOfficeRunKeys).exited);
  shop_day::ArchiveJournal();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  const FileSet before = DirectoryFiles();
  FileSet after;
  CountCalls(before, [&] { return RunOffice(shop_day::kOfficeRunKeys); }, after);

  Restore(before);
  RunOutcome out;
  {
    // Writes: the kept SOLD.EVC, the record, DAYBYDAY.EVC's block, SPERSON.EVC's block.
    // Every cut fails from then on: SPERSON.EVC's own cut back and the undo's.
    ScopedFileFault faults({{FileStep::kWrite, 4, EIO}, {FileStep::kTruncate, 1, EIO, 0, true}});
    out = RunOffice(std::string(shop_day::kOfficeRunKeys) + "x");
  }
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_TRUE(ShownAtTone("OFFICE.RUN is kept: the next run puts every ledger back first."));
  ASSERT_EQ(DirectoryFiles().count("OFFICE.RUN"), 1u);

  const RunOutcome next = RunOffice(shop_day::kOfficeRunAfterUndoKeys);
  EXPECT_TRUE(next.exited && next.exit_code == 0) << next.error;
  EXPECT_EQ(DirectoryFiles(), after);
}

}  // namespace
