// A scripted day at the counter and office runs, every change of their files recorded,
// and every folder a power cut could leave at each point of them rebuilt and checked
// (power_cut_states.h says which): every entry the counter had shown as done is in the
// journal, SHOPDATA.EVC and SOLD.EVC are the old or the new file, and the books are all
// old or all new, or the run's record is there and one more run gives the folder of one
// uninterrupted run. Each test prints the states it checked and the violations found.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/data/durable_file.h"
#include "common/data/journal.h"
#include "tests/reliability/power_cut_states.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/run_log.h"
#include "tests/reliability/shop_day.h"

namespace {

constexpr std::size_t kCombinationLimit = 256;
constexpr const char* kLockName = "VIRMO.LCK";  // holds the pid of the last program, no data
// The office's work file: made empty at start-up and removed at the end past the seam, so
// the log cannot place it; it never holds a byte, and each run makes it empty again.

bool IsBook(const std::string& name) {
  const bool evc = name.size() > 4 && name.compare(name.size() - 4, 4, ".EVC") == 0;
  return (evc && (name.rfind("DAYBYDAY", 0) == 0 || name.rfind("SPERSON", 0) == 0)) || name == "SOLD.EVC" ||
         name == "FOLDED.EVC";
}

// The start-up opens create the two appended ledgers empty when they are new, and a stop
// at the file check leaves them so: an empty one holds no run, as a missing one.
Folder BooksOf(const Folder& folder) {
  Folder books;
  for (const auto& [name, bytes] : folder) {
    const bool appended = name == "DAYBYDAY.EVC" || name == "SPERSON.EVC";
    if (IsBook(name) && !(appended && bytes.empty())) books[name] = bytes;
  }
  return books;
}

// The file is what it was before or what it is after; a file there in neither stays away.
bool OldOrNew(const Folder& now, const Folder& before, const Folder& after, const std::string& name) {
  const auto it = now.find(name);
  if (it == now.end()) return !before.count(name) || !after.count(name);
  const auto was = before.find(name), will = after.find(name);
  return (was != before.end() && was->second == it->second) || (will != after.end() && will->second == it->second);
}

struct Recorded {
  Folder before, after;
  RunLog log;
};

class PowerCutTest : public ReliabilityTest {
 protected:
  Folder Snapshot() const {
    Folder folder = DirectoryFiles();
    folder.erase(kLockName);
    return folder;
  }
  void Load(const Folder& folder) {
    RemoveAllFiles();
    for (const auto& [name, bytes] : folder) WriteFile(name, bytes);
  }
  // The run with every file change and device write logged, from the folder as it is.
  template <typename Run>
  void Record(Recorded& r, Run run) {
    r.before = Snapshot();
    LoggingBackend backend(sys(), r.log);
    SetRunBackend(&backend);
    const RunOutcome out = run();
    SetRunBackend(nullptr);
    ObserveFileChanges(nullptr);  // the checks' own runs are not part of the log
    ASSERT_TRUE(out.exited && out.error.empty() && !out.script_ran_out) << out.error;
    r.after = Snapshot();
    ASSERT_EQ(ReplayAll(r.before, r.log.FileChanges()), r.after) << "a change the log did not see";
  }
  static void Report(const char* run, const PowerCutCount& count, std::size_t distinct, int violations,
                     int rerun = 0) {
    std::printf("[ power cut ] %s: %zu states (%zu distinct, %d of them run once more; %zu positions "
                "sampled, at most %zu states at one), %d violations\n",
                run, count.states, distinct, rerun, count.positions_sampled, count.largest_position, violations);
  }

  // The counter's day: the journal at each moment an entry was shown as done must be the
  // start of the journal in every state after it.
  void CheckDay(const char* name, const Recorded& r) {
    const std::vector<FileChange> changes = r.log.FileChanges();
    std::vector<std::pair<std::size_t, std::string>> shown_done;  // changes before, journal then
    std::size_t changes_seen = 0;
    for (const RunEvent& e : r.log.events) {
      if (e.kind == RunEvent::Kind::kFile) ++changes_seen;
      if (e.kind != RunEvent::Kind::kEntryDone) continue;
      const std::vector<FileChange> upto(changes.begin(), changes.begin() + static_cast<long>(changes_seen));
      shown_done.emplace_back(changes_seen, ReplayAll(r.before, upto).at(kJournalFileName));
    }
    ASSERT_GE(shown_done.size(), 4u) << "the day's four entries";
    int violations = 0;
    std::set<std::pair<std::size_t, Folder>> checked;
    const PowerCutCount count = ForEachPowerCutState(r.before, changes, kCombinationLimit, [&](std::size_t k, const Folder& f) {
      std::string closed;
      for (const auto& [at, journal] : shown_done)
        if (at <= k) closed = journal;
      if (!checked.insert({closed.size(), f}).second) return;
      const auto journal = f.find(kJournalFileName);
      std::string fault;
      if (journal == f.end() ? !closed.empty() : journal->second.compare(0, closed.size(), closed) != 0)
        fault = "an entry shown as done is not in the journal";
      else if (!f.count("SHOPDATA.EVC") || !OldOrNew(f, r.before, r.after, "SHOPDATA.EVC"))
        fault = "SHOPDATA.EVC is neither the old nor the new file";
      if (fault.empty()) return;
      if (++violations <= 3) ADD_FAILURE() << name << ", cut after change " << k << ": " << fault;
    });
    Report(name, count, checked.size(), violations);
    EXPECT_EQ(violations, 0);
  }

  // An office run: the books all old or all new, or its record there and one more run
  // (with recovery_keys) giving the folder of the uninterrupted run.
  // The books before are those of the run's start, or of the run before a cut-short one.
  // The books after are those of the run's end, or of the uninterrupted run when this one
  // failed and undid itself.
  void CheckOfficeRun(const char* name, const Recorded& r, const char* recovery_keys) {
    CheckOfficeRun(name, r, recovery_keys, r.before, r.after);
  }
  void CheckOfficeRun(const char* name, const Recorded& r, const char* recovery_keys, const Folder& before,
                      const Folder& after) {
    const Folder old_books = BooksOf(before), new_books = BooksOf(after);
    ASSERT_NE(old_books, new_books);
    int violations = 0, rerun = 0;
    std::set<Folder> checked;
    std::vector<std::pair<std::size_t, Folder>> states;
    const PowerCutCount count = ForEachPowerCutState(r.before, r.log.FileChanges(), kCombinationLimit,
                                                     [&](std::size_t k, const Folder& f) {
                                                       if (checked.insert(f).second) states.emplace_back(k, f);
                                                     });
    for (const auto& [k, f] : states) {
      std::string fault;
      for (const char* input : {kJournalFileName, "PRICELST.EVC", "SHOPDATA.EVC"})
        if (f.count(input) != 1 || f.at(input) != r.before.at(input)) fault = std::string(input) + " was changed";
      if (!OldOrNew(f, before, after, "SOLD.EVC")) fault = "SOLD.EVC is neither the old nor the new file";
      if (fault.empty() && f.count("OFFICE.RUN")) {
        Load(f);
        ++rerun;
        const RunOutcome out = RunOffice(recovery_keys);
        if (!out.exited || out.exit_code != 0 || !out.error.empty())
          fault = "the run after it did not end as scripted " + out.error;
        else if (Snapshot() != after)
          fault = "the run after it does not give the folder of one uninterrupted run";
      } else if (fault.empty() && BooksOf(f) != old_books && BooksOf(f) != new_books) {
        fault = "the books changed in part, and no record of the run is left";
      }
      if (fault.empty()) continue;
      if (++violations <= 3) ADD_FAILURE() << name << ", cut after change " << k << ": " << fault;
    }
    Report(name, count, checked.size(), violations, rerun);
    EXPECT_EQ(violations, 0);
  }

  // The shop after a day, an office run and the journal archived, then a second day: the
  // office run that follows has every ledger to change and a new journal to fold.
  void PrepareOfficeRun() {
    shop_day::WriteShopFiles();
    ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
    ASSERT_TRUE(RunOffice(shop_day::kOfficeRunKeys).exited);
    shop_day::ArchiveJournal();
    ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  }

  // The run with run_keys from the folder as it is, stopped where it has the most to undo
  // (every book written, the record not yet removed), then the run that undoes it.
  void CheckUndoOfCutShortRun(const char* name, const char* run_keys, const char* undo_keys) {
    Recorded cut_short;
    Record(cut_short, [&] { return RunOffice(run_keys); });
    const std::vector<FileChange> changes = cut_short.log.FileChanges();
    std::size_t record_removed = 0;
    while (record_removed < changes.size() &&
           !(changes[record_removed].kind == FileChangeKind::kRemove && changes[record_removed].path == "OFFICE.RUN"))
      ++record_removed;
    ASSERT_LT(record_removed, changes.size());
    Load(ReplayAll(cut_short.before, {changes.begin(), changes.begin() + static_cast<long>(record_removed)}));
    ASSERT_TRUE(DirectoryFiles().count("OFFICE.RUN"));
    Recorded r;
    Record(r, [&] { return RunOffice(undo_keys); });
    ASSERT_EQ(r.after, cut_short.after);
    CheckOfficeRun(name, r, undo_keys, cut_short.before, cut_short.after);
  }

  // The run from the folder as it is, with the write of the ledger's block failing after
  // part of its bytes (a full disk): the ledger is cut back and the run undoes itself and
  // stops. A power cut anywhere in that must leave the books all old, or the record and a
  // next run that gives the uninterrupted run's folder.
  void CheckRunWhoseLedgerWriteFails(const char* name, const std::string& ledger) {
    Recorded clean;
    Record(clean, [&] { return RunOffice(shop_day::kOfficeRunKeys); });
    int nth = 0;
    for (const FileChange& c : clean.log.FileChanges()) {
      if (c.kind != FileChangeKind::kWrite) continue;
      ++nth;
      if (c.path == ledger) break;
    }
    Load(clean.before);
    Recorded r;
    Record(r, [&] {
      ScopedFileFault fault({FileStep::kWrite, nth, ENOSPC, 20});
      return RunOffice(std::string(shop_day::kOfficeRunKeys) + "x");
    });
    ASSERT_EQ(BooksOf(r.after), BooksOf(clean.before)) << "the failed run has undone itself";
    std::size_t cuts = 0;
    for (const FileChange& c : r.log.FileChanges()) cuts += c.kind == FileChangeKind::kTruncate && c.path == ledger;
    ASSERT_GE(cuts, 1u) << "the part written is cut back";
    CheckOfficeRun(name, r, shop_day::kOfficeRunAfterUndoKeys, r.before, clean.after);
  }
};

TEST_F(PowerCutTest, DayAtTheCounterOnAnEarlierJournal) {
  shop_day::WriteShopFiles();
  Recorded r;
  Record(r, [&] { return RunPos(shop_day::kPosDayKeys); });
  CheckDay("day on an earlier journal", r);
}

// The daily routine archives the journal after the office run: the next day makes a new one.
TEST_F(PowerCutTest, DayAtTheCounterOnANewJournal) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  ASSERT_TRUE(RunOffice(shop_day::kOfficeRunKeys).exited);
  shop_day::ArchiveJournal();
  Recorded r;
  Record(r, [&] { return RunPos(shop_day::kPosDayKeys); });
  CheckDay("day on a new journal", r);
}

TEST_F(PowerCutTest, OfficeRun) {
  PrepareOfficeRun();
  Recorded r;
  Record(r, [&] { return RunOffice(shop_day::kOfficeRunKeys); });
  CheckOfficeRun("office run", r, shop_day::kOfficeRunAfterUndoKeys);
}

// The shop's first office run: no ledger is there yet, the run creates each of them.
TEST_F(PowerCutTest, FirstOfficeRun) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  Recorded r;
  Record(r, [&] { return RunOffice(shop_day::kOfficeRunKeys); });
  ASSERT_TRUE(BooksOf(r.before).empty());
  CheckOfficeRun("first office run", r, shop_day::kOfficeRunAfterUndoKeys);
}

TEST_F(PowerCutTest, OfficeRunThatRenamesTheLedgers) {
  PrepareOfficeRun();
  Recorded r;
  Record(r, [&] { return RunOffice(shop_day::kOfficeRunRenamingKeys); });
  CheckOfficeRun("office run renaming the ledgers", r, shop_day::kOfficeRunRenamingAfterUndoKeys);
}

// The run after one cut short where it had the most to undo (every book written, the
// record not yet removed): the run that undoes it is cut in turn, with the same rule.
TEST_F(PowerCutTest, OfficeRunThatUndoesACutShortOne) {
  PrepareOfficeRun();
  CheckUndoOfCutShortRun("office run undoing a cut-short one", shop_day::kOfficeRunRenamingKeys,
                         shop_day::kOfficeRunRenamingAfterUndoKeys);
}

// Undoing the first run takes the ledgers back to empty and removes the files it made.
TEST_F(PowerCutTest, OfficeRunThatUndoesACutShortFirstOne) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  CheckUndoOfCutShortRun("office run undoing a cut-short first one", shop_day::kOfficeRunKeys,
                         shop_day::kOfficeRunAfterUndoKeys);
}

TEST_F(PowerCutTest, OfficeRunWhoseLedgerWriteFails) {
  PrepareOfficeRun();
  CheckRunWhoseLedgerWriteFails("office run whose SPERSON.EVC write fails", "SPERSON.EVC");
}

TEST_F(PowerCutTest, FirstOfficeRunWhoseLedgerWriteFails) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  CheckRunWhoseLedgerWriteFails("first office run whose DAYBYDAY.EVC write fails", "DAYBYDAY.EVC");
}

}  // namespace
