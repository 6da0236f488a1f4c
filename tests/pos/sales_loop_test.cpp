// The sales loop driven through whole scripted sales: what reaches the journal, the
// receipt and the day totals, and what the counter is told when it types a word that is
// not allowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/journal.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"
#include "tests/support/occurrences.h"

namespace pos {
namespace {

class SalesLoopTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    InstallPlatform(&watch_);
    OpenShopWithPrinter();
  }

  RunEnd RunDay(const std::string& keys) {
    Type(keys);
    return Run(RunSalesLoop);
  }

  ToneWatch watch_{sys()};
};

struct LineCase {
  const char* name;
  std::string keys;
  std::vector<std::string> item_starts;  // the first 18 columns of each item line
  int receipt_heads;
};

class SalesLoopLines : public SalesLoopTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SalesLoopLines, JournalsOnlyTheAcceptedLines) {
  const LineCase& c = GetParam();
  const RunEnd end = RunDay(c.keys + "F<ret>C100<ret>DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  ASSERT_FALSE(end.exited);

  std::vector<std::string> items;
  int totals = 0;
  for (const std::string& line : JournalLines()) {
    if (line.rfind("# Total*", 0) == 0)
      ++totals;
    else
      items.push_back(line.substr(0, 18));
  }
  EXPECT_EQ(items, c.item_starts);
  EXPECT_EQ(totals, 1);
  EXPECT_EQ(Occurrences(sys().DeviceOutput("LPT1"), "  SMALL SHOP"), c.receipt_heads);
  EXPECT_EQ(Occurrences(sys().DeviceOutput("LPT1"), "Served by"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SalesLoopLines,
    ::testing::Values(
        // Esc at the first code prompt goes back to the sales-person key and its head.
        LineCase{"EscAtFirstPrompt", By('A', "<esc>") + By('B', "BREAD1Y1<ret>"),
                 {"B BREAD1         1"}, 2},
        LineCase{"EscAtLaterPrompt", By('A', "BREAD1Y1<ret><esc>MILK01Y2<ret>"),
                 {"A BREAD1         1", "A MILK01         2"}, 1},
        LineCase{"NAtConfirmation", By('A', "BREAD1NMILK01Y2<ret>"), {"A MILK01         2"}, 1},
        LineCase{"EscAtConfirmation", By('A', "BREAD1<esc>MILK01Y2<ret>"), {"A MILK01         2"}, 1},
        // An empty quantity asks the question again; Y then asks the quantity again.
        LineCase{"EscAtQuantity", By('A', "BREAD1Y<ret>Y3<ret>"), {"A BREAD1         3"}, 1},
        LineCase{"EscAtQuantityThenN", By('A', "BREAD1Y<ret>NTEA001Y1<ret>"), {"A TEA001         1"}, 1},
        // DRAWER after a line and DAYEND at the code prompt are article codes.
        LineCase{"DrawerAfterLineIsACode", By('A', "BREAD1Y1<ret>DRAWER"), {"A BREAD1         1"}, 1},
        LineCase{"DayendInSaleIsACode", By('A', "DAYENDBREAD1Y1<ret>"), {"A BREAD1         1"}, 1},
        LineCase{"UnknownCode", By('A', "XYZ<ret>BREAD1Y1<ret>"), {"A BREAD1         1"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesLoopTest, CodeNotFoundIsShownWithTheTone) {
  RunDay(By('A', "BREAD1Y1<ret>DRAWER") + "F<ret>C100<ret>DAYEND");
  EXPECT_TRUE(watch_.ShownAtTone(" CODE NOT FOUND us > NEW < ", 9, 7, 0x4F));
}

struct RefusalCase {
  std::string word;
  std::string notice;
};

class SalesLoopRefusals : public SalesLoopTest, public ::testing::WithParamInterface<RefusalCase> {};

// With articles of those very codes in the list, a word that slipped through to the
// lookup would be offered for sale and the rest of the script would go astray.
TEST_P(SalesLoopRefusals, WordAfterALineIsRefusedAndTheSaleGoesOn) {
  WriteFile("PRICELST.EVC", PriceListText() +
                                "PETTY Petty article                 1.00 2.00 1\r\n"
                                "RETURNReturn article                1.00 2.00 1\r\n");
  const RunEnd end = RunDay(By('A', "BREAD1Y1<ret>") + GetParam().word + "MILK01Y1<ret>F<ret>C100<ret>DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_TRUE(watch_.ShownAtTone(GetParam().notice, 9, 7, 0x74));  // red on white
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 8), "A BREAD1");
  EXPECT_EQ(lines[1].substr(0, 8), "A MILK01");
}

INSTANTIATE_TEST_SUITE_P(Words, SalesLoopRefusals,
                         ::testing::Values(RefusalCase{"PETTY<ret>", "Can`t mix PETTY and SALES"},
                                           RefusalCase{"RETURN", "Can`t mix RETURN & SALES"}),
                         [](const auto& info) { return info.param.word.substr(0, 5); });

TEST_F(SalesLoopTest, FWithoutLinesTakesATotalOfZero) {
  const RunEnd end = RunDay(By('A', "F<ret>") + "T0<ret>DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_EQ(ScreenText(62, 3, 10), "      0.00");
  // The block starts right below the (empty) list: the rule on the list's second row.
  EXPECT_EQ(ScreenText(5, 15, 3), "\xC4\xC4\xC4");
  EXPECT_EQ(ScreenText(25, 16, 33), "TOTAL           =    $       0.00");
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 ");
}

// A drawer opening is closed like a sale: a total line of zeros, the drawer, a receipt,
// and nothing added to the day.
TEST_F(SalesLoopTest, DrawerOpensWithNothingAddedToTheDay) {
  Com1File = Sys().OpenDevice("COM1");
  DrawerOnCom1 = 1;
  const RunEnd end = RunDay(By('A', "BREAD1Y2<ret>F<ret>C5<ret>") + "<ret>" + By('B', "DRAWER") + "DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 ");
  EXPECT_EQ(sys().DeviceOutput("COM1"), "OPEN UP\r\nOPEN UP\r\n");
  // 2 x 1.95 = 3.90, tax 0.39, 4.29 rounded to 4.25; paid 5.00.
  EXPECT_EQ(MoneyText(DayTotals.DayTotal), "4.25");
  EXPECT_EQ(MoneyText(DayTotals.DayCash), "4.25");
  EXPECT_EQ(MoneyText(DayTotals.DayTax), "0.39");
  EXPECT_EQ(MoneyText(DayTotals.DayRounding), "-0.04");
  EXPECT_EQ(MoneyText(DayTotals.DayCheque) + MoneyText(DayTotals.DayCredit) + MoneyText(DayTotals.DayPettyCash),
            "0.000.000.00");
  EXPECT_EQ(Occurrences(sys().DeviceOutput("LPT1"), "Served by BEN"), 1);
}

TEST_F(SalesLoopTest, JournalThatCannotBeReopenedStopsTheProgram) {
  std::filesystem::create_directory(dir() / "RESULT.EVC");
  HideCursor();
  const RunEnd end = RunDay(By('A', "BREAD1"));
  ASSERT_TRUE(end.exited);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_EQ(end.reason, ReasonAbout("RESULT.EVC", "Is a directory"));
  EXPECT_EQ(ScreenText(3, 2, 38), "Writefile  NOT  open! Program stopped.");
  EXPECT_TRUE(Screen().CursorVisible());
  EXPECT_EQ(sys().KeysLeft(), 6u);  // stopped before the code prompt read anything
}

// A journal that takes no more lines (a full disk) stops the sale with the file's name
// rather than selling on unrecorded.
TEST_F(SalesLoopTest, JournalWriteFailureIsNotSwallowed) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::filesystem::create_symlink("/dev/full", dir() / "RESULT.EVC");
  Type(By('A', "BREAD1Y1<ret>F<ret>C5<ret>DAYEND"));
  try {
    RunSalesLoop();
    ADD_FAILURE() << "the sale went on without its journal line";
  } catch (const JournalWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("RESULT.EVC"), std::string::npos) << e.what();
  }
  EXPECT_EQ(SaleRecord.SaleTotal, 0) << "the line was counted although it was not journalled";
  try {
    CloseJournal();  // a device cannot be synced like a file
  } catch (const JournalWriteError&) {
  }
}

TEST_F(SalesLoopTest, BetweenSalesTheCounterIsAskedForDayend) {
  const RunEnd end = RunDay(By('A', "F<ret>C0<ret>"));
  ASSERT_TRUE(end.script_ran_out);
  EXPECT_EQ(ScreenText(13, 13, 57), "Press <\xC4\xD9 for next sale or type DAYEND to close for TODAY");
  EXPECT_EQ(Attr(13, 13), 0x0E);
  EXPECT_EQ(ScreenText(9, 5, 19), "Type DAYEND or <\xC4\xD9 ");
  EXPECT_EQ(Attr(9, 5), 0x1E);
}

}  // namespace

}  // namespace pos
