// Petty cash driven through the sales loop: the screen, the expenses' list, journal and
// receipt lines, the way back to the sale screen and what the day is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

class PettyCashTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    OpenShopWithPrinter();  // 10 % tax: petty cash carries none
    Com1File = Sys().OpenDevice("COM1");
    DrawerOnCom1 = 1;
  }

  // A petty-cash entry by sales person A, after the codes typed before it; the day closed
  // right after it.
  RunEnd RunPetty(const std::string& keys, const std::string& before = "") {
    Type("A<wait 50>" + before + "PETTY<ret>" + keys + "DAYEND");
    return Run(RunSalesLoop);
  }

  // Screen text of the item list's row (1-11) from its column 1.
  std::string ListRow(int row, int length) const { return ScreenText(3, 13 + row, length); }
};

// The list line of an expense: the description (with its added blank) right-aligned in 33.
std::string ListedExpense(const std::string& description, const std::string& amount) {
  return std::string(10, ' ') + PadLeft(description + std::string(26 - description.size(), ' '), 33) + " $ " +
         PadLeft(amount, 11);
}

TEST_F(PettyCashTest, ScreenWhileTheFirstDescriptionIsAsked) {
  ASSERT_TRUE(RunPetty("").script_ran_out);
  EXPECT_EQ(ScreenText(26, 2, 31), "\xC9" + std::string(29, '\xCD') + "\xBB");
  EXPECT_EQ(ScreenText(27, 3, 29), "      PETTY CASH SCREEN      ");
  EXPECT_EQ(Attr(27, 3), 0x20);
  EXPECT_EQ(ScreenText(57, 2, 1) + ScreenText(57, 3, 1) + ScreenText(57, 4, 1), "\xDC\xDB\xDB");
  EXPECT_EQ(ScreenText(27, 5, 31), std::string(31, '\xDF'));
  struct Place {
    int column, row;
    std::string text;
  };
  for (const Place& p : std::vector<Place>{{12, 6, "Descryption of Expence"},
                                           {16, 8, "The sum of Expence"},
                                           {11, 10, "Is this correct?  Y/N "},
                                           {39, 10, "Another Expence   Y/N "}}) {
    EXPECT_EQ(ScreenText(p.column, p.row, static_cast<int>(p.text.size())), p.text);
    EXPECT_EQ(Attr(p.column, p.row), 0x1F) << p.text;
  }
  EXPECT_EQ(Attr(39, 6), 0x30);  // the description field, cyan
  EXPECT_EQ(Attr(64, 6), 0x30);
  EXPECT_EQ(Attr(39, 8), 0x70);  // the empty boxes, grey
  EXPECT_EQ(Attr(48, 8), 0x70);
  EXPECT_EQ(Attr(33, 10), 0x70);
  EXPECT_EQ(Attr(61, 10), 0x70);
}

TEST_F(PettyCashTest, OneExpenseIsListedJournalledPrintedAndTakenFromTheTill) {
  ASSERT_FALSE(RunPetty("Postage<ret>12.50<ret>YN").script_ran_out);

  EXPECT_EQ(ListRow(2, 57), ListedExpense("POSTAGE", "-12.50"));
  EXPECT_EQ(ListRow(3, 57), std::string(17, ' ') + std::string(40, '\xC4'));
  EXPECT_EQ(ScreenText(20, 17, 40), "TOTAL EXPENCE           =  $      -12.50");
  EXPECT_EQ(Attr(20, 17), 0x24);

  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "$ PETTY          0      0.00      0.00      0.00      -12.50" + kAtNineOhSeven);
  EXPECT_EQ(lines[1], "# Total*      0.00      0.00      0.00      0.00        0.00      -12.50    0.00 ");

  const std::string receipt = sys().DeviceOutput("LPT1");
  EXPECT_NE(receipt.find(" PETTY " + PadLeft("POSTAGE" + std::string(19, ' '), 30) + "    $       -12.50\r\n"),
            std::string::npos);
  EXPECT_NE(receipt.find(PadLeft("TOTAL", 39) + "  $       -12.50\r\n     CASH PAID     $      -12.50\r\n"),
            std::string::npos);
  EXPECT_EQ(receipt.find("TAX"), std::string::npos);
  EXPECT_EQ(sys().DeviceOutput("COM1"), "OPEN UP\r\n");

  EXPECT_NEAR(static_cast<double>(DayTotals.DayPettyCash), -12.50, 1e-9);
  EXPECT_EQ(static_cast<double>(DayTotals.DayTotal), 0.0);
  EXPECT_EQ(static_cast<double>(DayTotals.DayCash), 0.0);
}

// A line refused as too long leaves its quantity behind, and the sale has no lines, so
// petty cash may follow; the expense still has quantity 0, and the prices of the article
// looked up.
TEST_F(PettyCashTest, ExpenseAfterARefusedLineHasNoQuantity) {
  WriteFile("PRICELST.EVC", PriceListText() + "CAR001Motor car                  9000.00 20000.00 1\r\n");
  ASSERT_FALSE(RunPetty("Postage<ret>12.50<ret>YN", "CAR001Y999<ret>N").script_ran_out);
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "$ PETTY          0   9000.00  20000.00  20000.00      -12.50" + kAtNineOhSeven);
}

// The sale screen's upper half is back when the entry closes.
TEST_F(PettyCashTest, SaleScreenLabelsAndBoxesAreRestored) {
  ASSERT_FALSE(RunPetty("Soap<ret>2<ret>YN").script_ran_out);
  struct Place {
    int column, row;
    std::string text;
  };
  for (const Place& p : std::vector<Place>{{9, 3, "Sales Person Code >"},
                                           {9, 9, "Is this correct Y/N >"},
                                           {9, 11, "How many item`s ? >"},
                                           {45, 3, "The Total is >"},
                                           {45, 5, "Cash-cheQue-crediT ? >"},
                                           {45, 7, "Sum received > "},
                                           {45, 9, "Payed  >"},
                                           {45, 11, "Change is >"}}) {
    EXPECT_EQ(ScreenText(p.column, p.row, static_cast<int>(p.text.size())), p.text);
  }
  EXPECT_EQ(ScreenText(12, 6, 22), std::string(22, ' '));  // the petty-cash labels are gone
  EXPECT_EQ(ScreenText(39, 10, 22), std::string(22, ' '));
  EXPECT_EQ(ScreenText(3, 13, 10), std::string(10, '\xDC'));  // the rest holds the next-sale prompt
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{
           {35, 3}, {9, 7}, {35, 7}, {35, 9}, {33, 11}, {35, 11}, {62, 3}, {71, 5}, {62, 7}, {71, 9}, {62, 11}}) {
    EXPECT_EQ(Attr(column, row), 0x70) << column << "," << row;
  }
}

// Expenses 1 to 6: the first five on rows 2 to 6, then the list moves up for the sixth.
TEST_F(PettyCashTest, SixExpensesScrollTheListAndAddUp) {
  std::string keys;
  for (int i = 1; i <= 6; ++i) keys += "E" + std::to_string(i) + "<ret>" + std::to_string(i) + "<ret>Y" + (i < 6 ? "Y" : "N");
  ASSERT_FALSE(RunPetty(keys).script_ran_out);
  for (int row = 1; row <= 6; ++row)
    EXPECT_EQ(ListRow(row, 57), ListedExpense("E" + std::to_string(row), MoneyText(-row))) << "row " << row;
  EXPECT_EQ(ScreenText(20, 21, 40), "TOTAL EXPENCE           =  $      -21.00");
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "$ PETTY          0      0.00      0.00      0.00       -6.00" + kAtNineOhSeven);
  EXPECT_EQ(lines[6], "# Total*      0.00      0.00      0.00      0.00        0.00      -21.00    0.00 ");
  EXPECT_NEAR(static_cast<double>(DayTotals.DayPettyCash), -21.00, 1e-9);
}

// N drops an expense without a trace; Esc in the description or the amount starts the
// expense again, Esc at the confirmation goes back to the amount, a bad amount is asked
// again, and Esc at "Another Expence" asks that question again.
TEST_F(PettyCashTest, WayBackThroughTheFieldsLeavesOnlyTheConfirmedExpense) {
  const std::string keys =
      "Stamps<ret>5<ret>N"      // dropped
      "Sponge<esc>"             // description given up
      "Cloth<ret><ret>"         // amount given up
      "Tape<ret>1,50<ret>"      // not a number: asked again
      "3.20<ret><esc>"          // back to the amount
      "3.30<ret>Y<esc>N";       // another expense? asked again
  ASSERT_FALSE(RunPetty(keys).script_ran_out);
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "$ PETTY          0      0.00      0.00      0.00       -3.30" + kAtNineOhSeven);
  EXPECT_EQ(lines[1], "# Total*      0.00      0.00      0.00      0.00        0.00       -3.30    0.00 ");
  EXPECT_EQ(ListRow(2, 57), ListedExpense("TAPE", "-3.30"));
  const std::string receipt = sys().DeviceOutput("LPT1");
  EXPECT_EQ(receipt.find("STAMPS"), std::string::npos);
  EXPECT_EQ(receipt.find("CLOTH"), std::string::npos);
  EXPECT_NEAR(static_cast<double>(DayTotals.DayPettyCash), -3.30, 1e-9);
}

}  // namespace

}  // namespace pos
