// The three ledgers' line formats, byte for byte.

#include <gtest/gtest.h>

#include <cerrno>

#include "common/data/durable_file.h"
#include "common/data/file_change_observer.h"
#include "office/day_ledger.h"
#include "office/ledger_append.h"
#include "office/person_ledger.h"
#include "office/stock_ledger.h"
#include "tests/office/office_test_fixture.h"

namespace {

using office::JournalTotals;

std::string Blanks(int n) { return std::string(n, ' '); }

class LedgerFormatTest : public OfficeTest {
 protected:
  // Fills the global run date and totals that the formatters read, so the tests need no journal.
  // The figures are set by hand and need not add up: cash of 110 and credit of -5 stand beside a
  // total of 110. Tests change single fields afterwards.
  void SetUp() override {
    OfficeTest::SetUp();
    UseSalesPersons();
    office::RunDay = 5;
    office::RunMonth = 1;
    office::RunYear = 1994;
    auto& t = JournalTotals;
    t.ItemsSold = 3;
    t.WholesaleCost = 6;
    t.ListValue = 15;
    t.DiscListValue = 13.5;
    t.CashTakings = 110;
    t.CreditTakings = -5;
    t.TaxOnTakings = 10;
    t.TotalTakings = 110;
    t.PettyCash = 7.5;
    t.Balance = 102.5;
    t.PersonItems[1] = 3;
    t.PersonAmount[1] = 13.5;
    // A negative count and a wide negative amount: "-1234567.80" takes 11 of its column's 12
    // characters, so one blank still parts it from the count.
    t.PersonItems[4] = -40000;
    t.PersonAmount[4] = -1234567.8;
  }
};

// An empty start text still gets its header line, with nothing between "* " and the stars. The
// cheque figure is not set here and prints as 0.00 between cash and credit.
TEST_F(LedgerFormatTest, DayLedgerBlockHasAHeaderPerStartLineThenTwoTotalsLines) {
  JournalTotals.StartTexts = {"  4 Jan 94           8.30", ""};
  EXPECT_EQ(office::FormatDayLedgerBlock(),
            "*   4 Jan 94           8.30    ***    5. 1.1994\r\n"
            "*     ***    5. 1.1994\r\n" +
                Blanks(5) + "3 " + Blanks(6) + "6.00 " + Blanks(6) + "15.00 " + Blanks(6) + "13.50 " +
                Blanks(6) + "110.00 " + Blanks(7) + "0.00 " + Blanks(7) + "-5.00\r\n" + Blanks(36) +
                "10.00 " + Blanks(6) + "110.00 " + Blanks(7) + "7.50 " + Blanks(6) + "102.50  \r\n");
}

TEST_F(LedgerFormatTest, EmptyJournalGivesAnAllZeroBlockWithoutHeaders) {
  // Clears what SetUp filled in, start texts included, so no header line comes out but both totals
  // lines still do.
  JournalTotals = {};
  EXPECT_EQ(office::FormatDayLedgerBlock(),
            Blanks(5) + "0 " + Blanks(6) + "0.00 " + Blanks(7) + "0.00 " + Blanks(7) + "0.00 " + Blanks(8) +
                "0.00 " + Blanks(7) + "0.00 " + Blanks(8) + "0.00\r\n" + Blanks(37) + "0.00 " + Blanks(8) +
                "0.00 " + Blanks(7) + "0.00 " + Blanks(8) + "0.00  \r\n");
}

// The count column is 6 wide and 1234567 has 7 digits. The number is printed whole, and the
// wholesale figure ends at character 18 instead of 17.
TEST_F(LedgerFormatTest, WideFiguresPushTheRestOfTheLine) {
  JournalTotals.ItemsSold = 1234567;
  const std::string block = office::FormatDayLedgerBlock();
  EXPECT_EQ(block.substr(0, 19), "1234567       6.00 ");
}

TEST_F(LedgerFormatTest, PersonLedgerBlockIsADateLineAndFivePersonLines) {
  EXPECT_EQ(office::FormatPersonLedgerBlock(),
            "*        5. 1.1994\r\n"
            "A        ANNA           0        0.00\r\n"
            "B        BERT           3       13.50\r\n"
            "C        CARL           0        0.00\r\n"
            "D        DORA           0        0.00\r\n"
            "E        EMIL      -40000 -1234567.80\r\n");
}

// Both products use the run quantity, not the cumulative one: 3 at 2.50 gives 7.50 although 10
// were sold in all. A short code is padded on the left, a negative run gives negative amounts, and
// a trailing number of five digits pushes the rest of the line one place right.
TEST(StockLedgerLine, ColumnsOfOneArticle) {
  struct Case {
    const char* code;
    int trailing;
    long long run, cumulative;
    long double wholesale, sales;
    const char* expected;
  };
  const Case cases[] = {
      {"BR0001", 12, 3, 10, 2.50, 4.00,
       "BR0001  12       3      10      2.50         7.50   |      4.00        12.00\r\n"},
      {"AB", 0, -2, 40000, 1.25, 2.00,
       "    AB   0      -2   40000      1.25        -2.50   |      2.00        -4.00\r\n"},
      {"XY0002", 12345, 0, 0, 0.10, 0.20,
       "XY000212345       0       0      0.10         0.00   |      0.20         0.00\r\n"},
  };
  for (const Case& c : cases) {
    office::StockArticle a;
    a.ArticleCode = c.code;
    a.TrailingNumber = c.trailing;
    a.WholesalePrice = c.wholesale;
    a.SalesPrice = c.sales;
    EXPECT_EQ(office::FormatStockLedgerLine(a, c.run, c.cumulative), c.expected) << c.code;
  }
}

}  // namespace

namespace {

TEST_F(LedgerFormatTest, BlockThatCannotBeWrittenWholeLeavesTheLedgerAsItWas) {
  WriteFile("DAYBYDAY.EVC", "earlier block\r\n");
  std::string error;
  {
    // A full disk takes 10 bytes of the block, then refuses the rest.
    ScopedFileFault fault({FileStep::kWrite, 1, ENOSPC, 10});
    EXPECT_FALSE(office::AppendBlockDurably("DAYBYDAY.EVC", office::FormatDayLedgerBlock(), &error));
  }
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), "earlier block\r\n");
  EXPECT_NE(error.find("DAYBYDAY.EVC"), std::string::npos);
  // The fault ended with its block, so this append goes through. Its block must follow the earlier
  // one directly, with none of the 10 bytes between them.
  ASSERT_TRUE(office::AppendBlockDurably("DAYBYDAY.EVC", office::FormatDayLedgerBlock(), &error));
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), "earlier block\r\n" + office::FormatDayLedgerBlock());
}

// Records file changes for as long as it lives: the constructor registers it as the observer and
// the destructor removes it, so no pointer to a dead list stays behind.
struct ChangeList : FileChangeObserver {
  ChangeList() { ObserveFileChanges(this); }
  ~ChangeList() override { ObserveFileChanges(nullptr); }
  void Changed(const FileChange& change) override { changes.push_back(change); }
  std::vector<FileChange> changes;
};

// The cut back is a change of the seam like the write it undoes: it can fail, and it is
// reported, to the earlier length, followed by the flush that makes it durable.
TEST_F(LedgerFormatTest, CutBackAfterAFailedAppendGoesThroughTheSeam) {
  using K = FileChangeKind;
  // In the first case the whole block is written and only the first flush fails, so the cut and
  // its own flush succeed and are reported. In the second the cut fails as well: the 10 bytes stay
  // in the ledger, and the failed cut does not appear among the reported changes.
  const std::string earlier = "earlier block\r\n", block = office::FormatDayLedgerBlock();
  struct Case {
    const char* name;
    std::vector<FileFault> faults;
    std::string left;            // the ledger afterwards
    std::size_t written;         // bytes of the reported write
    std::vector<K> reported;
  } cases[] = {
      {"the flush fails", {{FileStep::kSync, 1, EIO}}, earlier, block.size(), {K::kWrite, K::kTruncate, K::kSync}},
      {"the write and the cut fail", {{FileStep::kWrite, 1, ENOSPC, 10}, {FileStep::kTruncate, 1, EIO}},
       earlier + block.substr(0, 10), 10, {K::kWrite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("DAYBYDAY.EVC", earlier);
    std::string error;
    // Created after the earlier block is written, so that write is not in the list, and anew for
    // each case.
    ChangeList log;
    {
      ScopedFileFault fault(c.faults);
      EXPECT_FALSE(office::AppendBlockDurably("DAYBYDAY.EVC", block, &error));
      // Attempts are counted here, so the cut that fails counts as one too.
      EXPECT_EQ(fault.Calls(FileStep::kTruncate), 1);
    }
    EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), c.left);
    // The message says "write failed" even where it was the flush that failed.
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    std::vector<K> kinds;
    for (const FileChange& change : log.changes) kinds.push_back(change.kind);
    // Has to be an ASSERT, because the lines below index into the list of changes.
    ASSERT_EQ(kinds, c.reported);
    EXPECT_EQ(log.changes[0].bytes.size(), c.written);
    if (kinds.size() > 1) {
      // The second change is the cut, and its offset is the length cut back to: the 15 bytes of
      // the earlier block.
      EXPECT_EQ(log.changes[1].offset, static_cast<long long>(earlier.size()));
    }
  }
}

}  // namespace
