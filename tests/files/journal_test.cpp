/*
 * Takes journal entries through open, write and close and compares the resulting bytes with a
 * fixture, then counts file steps or makes one fail through ScopedFileFault. The open journal is
 * global state shown by JournalOpen, so a test must not leave it open for the next. A failed open
 * is told by the flag staying at 0, while failed writes and closes throw JournalWriteError.
 */
#include "common/data/journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/data/durable_file.h"
#include "common/data/stop_reason.h"
#include "common/kit/screen_kit.h"
#include "tests/files/fixture_files.h"
#include "tests/support/scripted_fixture.h"

namespace {

class JournalTest : public ScriptedTest {
 protected:
  // Runs even after a failed assertion, so a journal left open by one is closed before the base
  // class tears down.
  void TearDown() override {
    CloseJournalQuietly();
    ScriptedTest::TearDown();
  }
  static void CloseJournalQuietly() {
    try {
      CloseJournal();
    } catch (const JournalWriteError&) {
    }
  }
  // The fixture's entries: a sale with a return, petty cash, a drawer opening, a wide sale.
  static void WriteFixtureEntries() {
    // These numbers, the order of the calls and journal.evc belong together: 5.90 less 2.95 gives
    // the total 2.95, and 5.00 less 2.95 gives 2.05.
    WriteJournalItemLine({'A', "BR0001", 2, 1.50L, 2.95L, 2.95L, 5.90L, 14, "05"});
    WriteJournalItemLine({'@', "BR0001", -1, -1.50L, -2.95L, -2.95L, -2.95L, 14, "05"});
    WriteJournalTotalLine({2.95L, 0, 0, 0, 2.95L, 5.00L, 2.05L});
    WriteJournalItemLine({'$', "PETTY ", 0, 0, 0, 0, -12.50L, 9, "30"});
    WriteJournalTotalLine({0, 0, 0, 0, 0, -12.50L, 0});
    WriteJournalTotalLine({});
    WriteJournalItemLine({'Z', "ZZ9999", 999, 100, 9999999.99L, 9999999.99L, 9999999.99L, 23, "59"});
    WriteJournalTotalLine({10000000.00L, -0.05L, 0, 1234567.89L, 99999999.99L, 10000000.00L, 12345678.90L});
  }
};

TEST_F(JournalTest, LinesAreAppendedByteForByte) {
  DayNumber = 5;
  MonthText = " Jan ";
  YearText = "94";
  Hour = 9;
  MinuteText = "07";
  ASSERT_FALSE(FileExists("RESULT.EVC"));
  OpenJournal();  // a missing journal is created
  ASSERT_EQ(JournalOpen, 1);
  WriteStartLine(FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText));
  WriteFixtureEntries();
  CloseJournal();
  EXPECT_EQ(JournalOpen, 0);
  EXPECT_EQ(ReadFile("RESULT.EVC"), FixtureBytes("journal.evc"));

  // A second run appends behind what is there.
  OpenJournal();
  WriteStartLine(FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText));
  CloseJournal();
  // The start line takes 33 characters and its line end two bytes.
  std::string start = FixtureBytes("journal.evc").substr(0, 35);
  EXPECT_EQ(ReadFile("RESULT.EVC"), FixtureBytes("journal.evc") + start);
}

TEST_F(JournalTest, LineFormatsOfTheKindsOfLine) {
  // \xF7 stands in a literal of its own before 00, as a hex escape takes in all hex digits that
  // follow it and would swallow the zeros.
  struct Case {
    std::string line, expected;
  } cases[] = {
      {FormatStartLine(31, " Dec ", "7", 23, "59"), "* START  31 Dec  7          23.59"},
      {FormatItemLine({'B', "ABC   ", 12, 0.5L, 0.99L, 0.99L, 11.88L, 0, "00"}),
       "B ABC           12      0.50      0.99      0.99       11.88        0\xF7" "00"},
      {FormatItemLine({'A', "X1", -32768, -0.001L, 0, 0, -1234567.5L, 7, "5"}),
       "A     X1    -32768      0.00      0.00      0.00 -1234567.50        7\xF7 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST_F(JournalTest, CloseFlushesTheEntryToDisk) {
  ScopedFileFault counting;
  OpenJournal();
  WriteJournalTotalLine({});
  // The entry has been handed over but not synced; the one sync comes with the close.
  EXPECT_EQ(counting.Calls(FileStep::kSync), 0);
  CloseJournal();
  EXPECT_EQ(counting.Calls(FileStep::kSync), 1);
}

TEST_F(JournalTest, FailuresThrowNamingTheFileAndTheSystemError) {
  struct Case {
    FileStep step;
    int error;
  } cases[] = {{FileStep::kWrite, ENOSPC}, {FileStep::kWrite, EIO}, {FileStep::kSync, EIO}, {FileStep::kClose, EIO}};
  for (const Case& c : cases) {
    ScopedFileFault fault({c.step, 1, c.error, 10});
    OpenJournal();
    ASSERT_EQ(JournalOpen, 1);
    // Write and close stand in one try block because the error may come out of either.
    try {
      WriteJournalTotalLine({});
      CloseJournal();
      ADD_FAILURE() << "no error for step " << static_cast<int>(c.step);
    } catch (const JournalWriteError& e) {
      std::string what = e.what();
      // rfind from position 0 can match just at the start, so this tests the prefix.
      EXPECT_EQ(what.rfind("RESULT.EVC in " + ShopFolder() + ": cannot ", 0), 0u) << what;
      EXPECT_NE(what.find(std::strerror(c.error)), std::string::npos) << what;
    }
    CloseJournalQuietly();
    // Even a close that fails must leave the flag at 0, so that the next round can open again.
    EXPECT_EQ(JournalOpen, 0);
  }
  EXPECT_THROW(WriteJournalTotalLine({}), JournalWriteError);  // not open
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedLeavesTheFlagAtZero) {
  ScopedFileFault fault({FileStep::kOpen, 1, EACCES, 0});
  OpenJournal();
  EXPECT_EQ(JournalOpen, 0);
  EXPECT_FALSE(FileExists("RESULT.EVC"));
}

}  // namespace

namespace {

// A new journal's name reaches the disk before any entry is flushed into it; a journal
// that holds lines has its name on disk already and costs no directory flush.
TEST_F(JournalTest, OnlyAnEmptyJournalHasItsDirectoryFlushedAtTheOpen) {
  {
    // The inner block ends this counter before the second one starts, so the two openings are
    // counted apart.
    ScopedFileFault counting;
    OpenJournal();
    EXPECT_EQ(JournalOpen, 1);
    EXPECT_EQ(counting.Calls(FileStep::kSyncDirectory), 1) << "a new journal";
    WriteJournalTotalLine({});
    CloseJournal();
  }
  ScopedFileFault counting;
  OpenJournal();
  EXPECT_EQ(JournalOpen, 1);
  EXPECT_EQ(counting.Calls(FileStep::kSyncDirectory), 0) << "a journal with a line";
}

TEST_F(JournalTest, ANewJournalWhoseDirectoryCannotBeFlushedIsNotOpen) {
  ScopedFileFault fault({FileStep::kSyncDirectory, 1, EIO, 0});
  OpenJournal();
  // Shows that the directory flush was reached and failed; without this check another failure
  // could explain the 0 below.
  EXPECT_TRUE(fault.Fired());
  EXPECT_EQ(JournalOpen, 0);
  EXPECT_THROW(WriteJournalTotalLine({}), JournalWriteError);
}

}  // namespace
