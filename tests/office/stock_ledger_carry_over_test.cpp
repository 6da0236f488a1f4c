// The cumulative quantities carried over from SOLD.EVC: lines whose fields fill their
// columns or are wider than them, read back as written over two runs; lines that cannot
// be read, and a ledger that is there but cannot be read at all.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "common/data/durable_file.h"
#include "common/data/text_file.h"
#include "office/office_inputs.h"
#include "office/stock_inputs.h"
#include "office/stock_ledger.h"
#include "office/stock_ledger_line_read.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"

namespace {

struct LineCase {
  const char* name;
  std::string line;
  bool ok;
  long cumulative;
  DataFileError::Reason reason = DataFileError::Reason::kNotANumber;  // when not ok
};

TEST(StockLedgerLineReadTest, QuantitiesAreReadByTheirColumns) {
  const LineCase cases[] = {
      {"in columns", "BR0001  12       3       9      2.50         7.50   |      4.00        12.00", true, 9},
      // Full columns leave no blank between the fields.
      {"wholesale price fills", "BR0001  12       3       91000000.00   3000000.00   |      4.00        12.00", true, 9},
      {"quantities fill", "BR00019999100000009999999910000000.00", true, 99999999},
      {"negative price fills", "BR0001   1       1      12-100000.00   -100000.00   |", true, 12},
      // Wider than its column: the rest of the line moves right.
      {"wholesale price beyond", "BR0001   1       1      1210000000.00  10000000.00   |", true, 12},
      {"cumulative beyond", "BR0001   1       3123456789      1.50         4.50   |", true, 123456789},
      {"both quantities beyond", "BR0001   1100000000100000005      1.50 150000000.00   |", true, 100000005},
      {"trailing number beyond", "BR000132767       3      12      1.50         4.50   |", true, 12},
      // Edited by hand: numbers between blanks.
      {"shifted by hand", "BR0001 12 3 40 1.50 4.50 | 4.00 12.00", true, 40},
      // Two splits fit: run quantity 10000000 and cumulative 123456789, or 100000001
      // and 23456789.
      {"two readings fit", "BR0001   110000000123456789      1.50  15000000.00   |", false, 0,
       DataFileError::Reason::kAmbiguous},
      {"no number", "MILK01  4x       1       5      0.85         0.85   |", false, 0,
       DataFileError::Reason::kNotANumber},
      {"empty line", "", false, 0, DataFileError::Reason::kNumberMissing},
      {"code only", "MILK01", false, 0, DataFileError::Reason::kNumberMissing},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const office::StockLedgerLineRead read = office::ReadStockLedgerLine(c.line);
    EXPECT_EQ(read.ok, c.ok) << read.error;
    if (c.ok) {
      EXPECT_EQ(read.cumulative, c.cumulative);
      EXPECT_EQ(read.code, c.line.substr(0, 6));
    } else {
      EXPECT_FALSE(read.error.empty());
      EXPECT_EQ(read.reason, c.reason) << read.error;
    }
  }
}

// The short reading of a line in columns against the whole reading: where the short one
// reads a line, the whole one reads the same quantity; every line the stock pass writes
// with its fields in their columns is read the short way.
TEST(StockLedgerLineReadTest, ColumnsReadTheShortWayAsTheWholeWay) {
  std::mt19937_64 random(515);
  auto between = [&random](std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(high - low + 1));
  };
  const char* const pieces[] = {" ", "  ", "-", "0", "1", "7", "12", "99999999", ".", ".5", ".50", "-0.00", "x", "\t"};
  for (int i = 0; i < 200000; ++i) {
    std::string line;
    bool in_columns = false;
    if (i % 2) {
      // Values that fit their columns, then perhaps one beyond, then perhaps edits.
      office::StockArticle a;
      a.ArticleCode = "C" + std::to_string(i % 100000);
      a.TrailingNumber = static_cast<std::int32_t>(between(-999, 9999));
      a.WholesalePrice = static_cast<long double>(between(-99999999, 999999999)) / 100;
      std::int64_t run = between(-9999999, 99999999), cumulative = between(-9999999, 99999999);
      in_columns = random() % 4 != 0;
      if (!in_columns) (random() % 2 ? run : cumulative) = between(100000000, 9999999999);
      line = office::FormatStockLedgerLine(a, run, cumulative);
      line.resize(line.size() - 2);  // the CR LF
      if (in_columns && random() % 2) {
        line.replace(random() % line.size(), 1 + random() % 2, pieces[random() % std::size(pieces)]);
        in_columns = false;
      }
    } else {
      line = "BR0001";
      while (line.size() < 40) line += pieces[random() % std::size(pieces)];
    }
    std::int64_t cumulative = 0;
    const bool short_way = office::ReadStockLedgerLineInColumns(line, cumulative);
    const office::StockLedgerLineRead read = office::ReadStockLedgerLine(line);
    if (short_way) {
      ASSERT_TRUE(read.ok) << line;
      ASSERT_EQ(cumulative, read.cumulative) << line;
    }
    ASSERT_TRUE(short_way || !in_columns) << line;
  }
}

class StockLedgerCarryOverTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    UseSalesPersons();
  }
};

struct RoundTrip {
  const char* name;
  int trailing;
  const char* wholesale;
  std::int64_t old_run, old_cumulative;
  long sold;  // the journal's quantity in each run
};

// A ledger line is written, read back by the next run, whose line is read back by the
// run after it.
TEST_F(StockLedgerCarryOverTest, EveryWrittenQuantityReadsBackOverTwoRuns) {
  const RoundTrip cases[] = {
      {"plain", 12, "2.50", 3, 3, 2},
      {"wholesale price fills", 1, "1000000.00", 1, 5, 1},
      {"largest wholesale price in its column", 1, "9999999.99", 1, 5, 1},
      {"negative wholesale price fills", 1, "-100000.00", 1, 7, 1},
      {"wholesale price beyond", 1, "10000000.00", 1, 5, 1},
      {"negative wholesale price beyond", 1, "-1000000.00", 1, 5, 1},
      {"run quantity fills", 1, "2.50", 10000000, 10000000, 10000000},
      {"cumulative fills, then goes beyond", 1, "2.50", 0, 99999990, 5},
      {"cumulative beyond", 1, "2.50", 1, 123456789, 1},
      {"both quantities beyond", 1, "2.50", 100000000, 100000005, 3},
      {"every field full", 9999, "1000000.00", 99999999, 99999999, 1},
      {"trailing number beyond", 32767, "2.50", 3, 12, 2},
      {"negative trailing number beyond", -32768, "2.50", 3, 12, 2},
      {"64-bit cumulative", 1, "0.01", 7, 1000000000000000LL, 7},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", c.wholesale, "1.00", c.trailing)}));
    WriteFile("RESULT.EVC", Lines({ItemLine('A', "BR0001", c.sold, std::stold(c.wholesale), 1, 1, c.sold)}));
    const office::StockArticle article = office::ReadOfficePriceList("PRICELST.EVC").at(0);
    std::string ledger = office::FormatStockLedgerLine(article, c.old_run, c.old_cumulative);
    std::int64_t expected = c.old_cumulative;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(ledger);
      WriteFile("SOLD.EVC", ledger);
      office::ResetJournalTotals();
      ASSERT_NO_THROW(office::ReadOfficeInputs());
      EXPECT_EQ(office::StockInputs.old_cumulative.at("BR0001"), expected);
      expected += c.sold;
      ledger = office::BuildStockLedger(office::StockInputs, [](long) {});
      EXPECT_EQ(ledger, office::FormatStockLedgerLine(article, c.sold, expected));
    }
  }
}

// A cumulative quantity that could be read two ways stops the run, naming the line,
// rather than carrying over a guess.
TEST_F(StockLedgerCarryOverTest, ALineReadableTwoWaysIsRefused) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "1.50", "2.00", 1)}));
  WriteFile("RESULT.EVC", "");
  const office::StockArticle article = office::ReadOfficePriceList("PRICELST.EVC").at(0);
  WriteFile("SOLD.EVC", office::FormatStockLedgerLine(article, 0, 1) +
                            office::FormatStockLedgerLine(article, 10000000, 123456789));
  try {
    office::ReadOfficeInputs();
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file, "SOLD.EVC");
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.reason, DataFileError::Reason::kAmbiguous);
  }
}

TEST_F(StockLedgerCarryOverTest, OnlyAMissingLedgerIsAFirstRun) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "1.50", "2.00", 1)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "BR0001", 2, 1.50, 2.00, 2.00, 4.00)}));
  office::ReadOfficeInputs();
  EXPECT_TRUE(office::StockInputs.old_cumulative.empty());

  struct Case {
    const char* name;
    int open_error;  // 0: SOLD.EVC is a directory
    const char* shown;
    DataFileError::Reason reason;
  } cases[] = {{"no permission", EACCES, "Permission denied", DataFileError::Reason::kCannotOpen},
               {"an error of the disk", EIO, "Input/output error", DataFileError::Reason::kCannotOpen},
               {"a directory", 0, "Is a directory", DataFileError::Reason::kCannotRead}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("SOLD.EVC");
    if (c.open_error == 0) std::filesystem::create_directory("SOLD.EVC");
    if (c.open_error != 0) WriteFile("SOLD.EVC", "BR0001   1       1       5      1.50         1.50   |\r\n");
    std::optional<ScopedFileFault> fault;
    if (c.open_error != 0) fault.emplace(FileFault{FileStep::kOpen, 1, c.open_error, 0});
    try {
      office::ReadOfficeInputs();
      ADD_FAILURE() << "no error";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file, "SOLD.EVC");
      EXPECT_NE(e.what_failed.find(c.shown), std::string::npos) << e.what_failed;
      EXPECT_EQ(e.reason, c.reason) << e.what_failed;
    }
  }
}

// In the whole run: the stop screen names the file and the error, and no ledger changes.
TEST_F(StockLedgerCarryOverTest, AnUnreadableLedgerStopsTheRunBeforeAnyLedgerIsTouched) {
  WriteShopData();
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "1.50", "2.00", 1)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "BR0001", 2, 1.50, 2.00, 2.00, 4.00)}));
  WriteFile("DAYBYDAY.EVC", "day\r\n");
  WriteFile("SPERSON.EVC", "person\r\n");
  std::filesystem::create_directory("SOLD.EVC");
  Type("xxx");
  EXPECT_EQ(RunOfficeProgram(), 1);
  EXPECT_NE(LastStopReason().find("SOLD.EVC"), std::string::npos) << LastStopReason();
  EXPECT_NE(ScreenRow(4).find("A FILE CANNOT BE READ - STOPPED"), std::string::npos) << ScreenRow(4);
  EXPECT_NE(ScreenRow(8).find("SOLD.EVC line 1: the file cannot be read: Is a directory"), std::string::npos)
      << ScreenRow(8);
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), "day\r\n");
  EXPECT_EQ(ReadFile("SPERSON.EVC"), "person\r\n");
  EXPECT_TRUE(std::filesystem::is_directory("SOLD.EVC"));
}

}  // namespace
