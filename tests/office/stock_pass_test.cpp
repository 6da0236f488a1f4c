// The stock-sold ledger: the one-pass build against the literal rescan on generated
// files, the cases that matter in a small shop, and the pass inside the run (working
// box, work file, replacement of SOLD.EVC).

#include <gtest/gtest.h>

#include "common/data/durable_file.h"
#include "office/office_inputs.h"
#include "office/stock_ledger.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/journal_lines.h"
#include "tests/office/literal_stock_pass.h"
#include "tests/office/office_test_fixture.h"
#include "tests/support/program_run.h"

namespace {

class StockPassTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    UseSalesPersons();
  }
  // The one-pass ledger for the files of the current directory.
  std::string FastLedger() {
    office::ResetJournalTotals();
    office::ReadOfficeInputs();
    return office::BuildStockLedger(office::StockInputs, [](long) {});
  }
  std::string LiteralLedger() {
    RunLiteralStockPass();
    return ReadFile("SOLD.EVC");
  }
};

TEST_F(StockPassTest, OnePassGivesTheBytesOfTheRescanOverTwoRuns) {
  const GeneratedShopSizes sizes[] = {{150, 2000, 150, 1}, {120, 2500, 0, 2}, {100, 1500, 300, 3}};
  for (const GeneratedShopSizes& s : sizes) {
    const GeneratedShopFiles files = GenerateShopFiles(s);
    WriteFile("PRICELST.EVC", files.price_list);
    WriteFile("RESULT.EVC", files.journal);
    if (s.old_ledger_lines > 0) {
      WriteFile("SOLD.EVC", files.old_ledger);
    } else {
      std::remove("SOLD.EVC");
    }
    // Second run over the same journal: the first run's ledger is the old one.
    for (int run = 1; run <= 2; ++run) {
      const std::string fast = FastLedger();
      const std::string literal = LiteralLedger();
      ASSERT_FALSE(literal.empty());
      ASSERT_EQ(fast, literal) << "seed " << s.seed << " run " << run;
    }
  }
}

TEST_F(StockPassTest, QuantitiesOfASmallShopOverTwoRuns) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "2.50", "4.00", 12), PriceLine("MI0002", "0.50", "0.90", 3),
                                   PriceLine("EG0003", "1.00", "1.50", 7), PriceLine("BR0001", "2.50", "4.00", 13)}));
  WriteFile("RESULT.EVC",
            Lines({StartLine(5), ItemLine('A', "BR0001", 2, 2.50, 4.00, 4.00, 8.00), ItemLine('C', "BR0001", 3, 2.50, 4.00, 4.00, 12.00),
                   ItemLine('@', "BR0001", -2, -2.50, -4.00, -4.00, -8.00),
                   // Petty cash whose code field is an article code, and a code not in the list.
                   ItemLine('$', "MI0002", 0, 0, 0, 0, -5.00), ItemLine('B', "XX9999", 4, 1, 1, 1, 4),
                   TotalLine(16.00, 0, 0, 0, 16.00)}));
  // Before any old ledger: cumulative = run quantity. Duplicated codes share the run
  // quantity. EG0003 has no journal line.
  const std::string first =
      "BR0001  12       3       3      2.50         7.50   |      4.00        12.00\r\n"
      "MI0002   3       0       0      0.50         0.00   |      0.90         0.00\r\n"
      "EG0003   7       0       0      1.00         0.00   |      1.50         0.00\r\n"
      "BR0001  13       3       3      2.50         7.50   |      4.00        12.00\r\n";
  EXPECT_EQ(FastLedger(), first);
  WriteFile("SOLD.EVC", first);
  // Each duplicated line sums every old line of its code: 3 + 3, then this run's 3.
  EXPECT_EQ(FastLedger(),
            "BR0001  12       3       9      2.50         7.50   |      4.00        12.00\r\n"
            "MI0002   3       0       0      0.50         0.00   |      0.90         0.00\r\n"
            "EG0003   7       0       0      1.00         0.00   |      1.50         0.00\r\n"
            "BR0001  13       3       9      2.50         7.50   |      4.00        12.00\r\n");
}

TEST_F(StockPassTest, CumulativeQuantitiesBeyondSixteenBitsCarryOver) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "0.10", "0.20", 1)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "BR0001", 999, 0.10, 0.20, 0.20, 199.80)}));
  WriteFile("SOLD.EVC", "BR0001   1     999   99999      0.10        99.90   |      0.20       199.80\r\n");
  EXPECT_EQ(FastLedger(), "BR0001   1     999  100998      0.10        99.90   |      0.20       199.80\r\n");
}

TEST_F(StockPassTest, UpdateReplacesTheLedgerCountsEveryLineAndRemovesTheWorkFile) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "2.50", "4.00", 12), PriceLine("MI0002", "0.50", "0.90", 3)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "MI0002", 1, 0.50, 0.90, 0.90, 0.90)}));
  WriteFile("SOLD.EVC", "OLD001   1       1       5      1.00         1.00   |      2.00         2.00\r\n");
  WriteFile("SOLD", "");
  office::ReadOfficeInputs();
  office::UpdateStockLedger();
  EXPECT_EQ(ReadFile("SOLD.EVC"),
            "BR0001  12       0       0      2.50         0.00   |      4.00         0.00\r\n"
            "MI0002   3       1       1      0.50         0.50   |      0.90         0.90\r\n");
  EXPECT_FALSE(FileExists("SOLD"));
  EXPECT_EQ(ScreenText(33, 11, 15), "W O R K I N G !");
  EXPECT_EQ(ScreenText(34, 13, 13), "on line     2");
}

TEST_F(StockPassTest, FailedReplacementKeepsThePreviousLedgerWhole) {
  const std::string previous = "MI0002   3       5       9      0.50         2.50   |      0.90         4.50\r\n";
  WriteFile("PRICELST.EVC", Lines({PriceLine("MI0002", "0.50", "0.90", 3)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "MI0002", 1, 0.50, 0.90, 0.90, 0.90)}));
  WriteFile("SOLD.EVC", previous);
  office::ReadOfficeInputs();
  ScopedFileFault fault({FileStep::kRename, 1, EIO, 0});
  const RunEnd end = RunUntilEnd(office::UpdateStockLedger);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_EQ(end.reason, ReasonAbout("SOLD.EVC", "cannot rename over the file from SOLD.EVC.tmp: Input/output error"));
  EXPECT_EQ(ReadFile("SOLD.EVC"), previous);
  EXPECT_NE(ScreenRow(19).find("SOLD.EVC is the ledger of the previous run."), std::string::npos);
}

// A directory flush that fails after the rename leaves the new ledger in place; the stop
// screen must not claim the old one is still there.
TEST_F(StockPassTest, FailedDirectoryFlushAfterTheRenameNamesTheNewLedger) {
  WriteFile("PRICELST.EVC", Lines({PriceLine("MI0002", "0.50", "0.90", 3)}));
  WriteFile("RESULT.EVC", Lines({ItemLine('A', "MI0002", 1, 0.50, 0.90, 0.90, 0.90)}));
  WriteFile("SOLD.EVC", "MI0002   3       5       9      0.50         2.50   |      0.90         4.50\r\n");
  office::ReadOfficeInputs();
  ScopedFileFault fault({FileStep::kSyncDirectory, 1, EIO, 0});
  EXPECT_EQ(RunUntilEnd(office::UpdateStockLedger).exit_code, 1);
  EXPECT_EQ(ReadFile("SOLD.EVC"),
            "MI0002   3       1      10      0.50         0.50   |      0.90         0.90\r\n");
  EXPECT_NE(ScreenRow(19).find("SOLD.EVC holds this run's ledger"), std::string::npos);
}

}  // namespace
