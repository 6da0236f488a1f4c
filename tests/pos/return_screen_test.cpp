// Returns driven through the sales loop: the fields and their way back, the list of
// returned articles, the refund block with and without tax, and what reaches the
// journal and the receipt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/return_screen.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

const std::string kNoTax = "$    3    0.00";
const std::string kTenPercent = "$    3   10.00";

class ReturnTest : public PosTest {
 protected:
  void OpenShop(const std::string& line7) {
    ShopSettings settings;
    settings.line7 = line7;
    OpenShopWithPrinter(settings);
  }

  // A return by sales person A, the day closed right after it.
  RunEnd RunReturn(const std::string& keys) {
    Type("A<wait 50>RETURN" + keys + "DAYEND");
    return Run(RunSalesLoop);
  }

  int Beeps() {
    int n = 0;
    for (const std::string& e : sys().SoundEvents()) n += e.rfind("tone 293 ", 0) == 0;
    return n;
  }

  // Screen text of the item list's row (1-11) from its column 1.
  std::string ListRow(int row, int length) const { return ScreenText(3, 13 + row, length); }
};

// Description, code, prices, Y and the quantity of one article.
std::string Article(const std::string& description, const std::string& code, const std::string& wholesale,
                    const std::string& sales, const std::string& quantity) {
  return description + "<ret>" + code + wholesale + "<ret>" + sales + "<ret>Y" + quantity + "<ret>";
}

TEST_F(ReturnTest, ScreenWhileTheFirstDescriptionIsAsked) {
  OpenShop(kNoTax);
  ASSERT_TRUE(RunReturn("").script_ran_out);
  EXPECT_EQ(ScreenText(28, 1, 25), "\xC9" + std::string(23, '\xCD') + "\xBB");
  EXPECT_EQ(ScreenText(29, 2, 23), "     RETURN SCREEN     ");
  EXPECT_EQ(Attr(29, 2), 0x2F);
  EXPECT_EQ(ScreenText(53, 1, 1) + ScreenText(53, 2, 1) + ScreenText(53, 3, 1), "\xDC\xDB\xDB");
  EXPECT_EQ(ScreenText(29, 4, 25), std::string(25, '\xDF'));
  EXPECT_EQ(Attr(29, 4), 0x10);
  struct Place {
    int column, row;
    std::string text;
  };
  for (const Place& p : std::vector<Place>{{13, 5, "The item descryption  >"},
                                           {11, 7, "Item Code  >"},
                                           {43, 7, "Whsale Price  >"},
                                           {11, 9, "Is this correct Y/N  >"},
                                           {43, 9, "Sales  Price  >"},
                                           {11, 11, "How many item`s ?  >"},
                                           {43, 11, "Any other Returns Y/N >"}}) {
    EXPECT_EQ(ScreenText(p.column, p.row, static_cast<int>(p.text.size())), p.text);
    EXPECT_EQ(Attr(p.column, p.row), 0x1F) << p.text;
  }
  EXPECT_EQ(Attr(43, 5), 0x30);  // the description field, cyan, 25 cells
  EXPECT_EQ(Attr(67, 5), 0x30);
  EXPECT_EQ(Attr(68, 5), 0x10);
  EXPECT_EQ(Attr(30, 7), 0x70);  // the empty boxes, grey
  EXPECT_EQ(Attr(69, 9), 0x70);
  EXPECT_EQ(Attr(69, 11), 0x70);
}

// The worked example: 2 returned at 1.50 / 2.95, paid back in cash, no tax.
TEST_F(ReturnTest, RefundInCashListsJournalsAndPrintsNegativeAmounts) {
  OpenShop(kNoTax);
  const RunEnd end = RunReturn(Article("Shoes", "ABC123", "1.50", "2.95", "2") + "NC");
  ASSERT_FALSE(end.script_ran_out);

  EXPECT_EQ(ListRow(2, 69), std::string(6, ' ') + " SHOES" + std::string(20, ' ') + "  -2 X $       -2.95 = $        -5.90");
  EXPECT_EQ(ScreenText(9, 16, 63), std::string(63, '\xC4'));
  EXPECT_EQ(ScreenText(25, 17, 31), "RETURN TOTAL    = $       -5.90");
  EXPECT_EQ(ScreenText(25, 18, 31), "ROUNDING        = $        0.00");
  EXPECT_EQ(ScreenText(25, 19, 31), "TOTAL           = $       -5.90");
  EXPECT_EQ(ScreenText(25, 20, 31), "CASH REFUND     = $       -5.90");
  EXPECT_EQ(Attr(25, 20), 0x24);
  EXPECT_EQ(ScreenText(25, 21, 31), std::string(31, '\xCD'));
  EXPECT_EQ(ScreenText(11, 11, 56), "Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >");
  EXPECT_EQ(Attr(11, 11), 0x1E);
  EXPECT_EQ(ScreenText(69, 11, 1), "C");
  EXPECT_EQ(Attr(69, 11), 0x70);

  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "@ ABC123        -2     -1.50     -2.95     -2.95       -5.90" + kAtNineOhSeven);
  EXPECT_EQ(lines[1], "# Total*     -5.90      0.00      0.00      0.00       -5.90        0.00    0.00 ");

  const std::string receipt = sys().DeviceOutput("LPT1");
  EXPECT_NE(receipt.find(" SHOES" + std::string(20, ' ') + "  -2 x       -2.95      -5.90\r\n"), std::string::npos);
  EXPECT_NE(receipt.find("     CASH   REFUND   $        -5.90\r\n"
                         "     CHEQUE REFUND   $         0.00\r\n"
                         "     CREDIT REFUND   $         0.00\r\n"),
            std::string::npos);
  EXPECT_EQ(ReturnDone, 0);  // the receipt is done with it
  EXPECT_NEAR(static_cast<double>(DayTotals.DayCash), -5.90, 1e-9);
  EXPECT_NEAR(static_cast<double>(DayTotals.DayTotal), -5.90, 1e-9);
}

struct RefundCase {
  const char* name;
  std::string line7;
  std::string keys;                     // from the first description to the refund key
  int block_row;                        // screen row of RETURN TOTAL
  std::vector<std::string> block_rows;  // screen column 25 from that row on
  int refund_column, refund_row;
  std::string refund_line;
  int underline_row, underline_length;  // at the refund line's column
  std::string total_line;
  std::string receipt_total;            // the receipt's total line
  int beeps;
};

class RefundBlock : public ReturnTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(RefundBlock, ShowsJournalsAndPrintsTheRefund) {
  const RefundCase& c = GetParam();
  OpenShop(c.line7);
  ASSERT_FALSE(RunReturn(c.keys).script_ran_out);
  for (std::size_t i = 0; i < c.block_rows.size(); ++i)
    EXPECT_EQ(ScreenText(25, c.block_row + static_cast<int>(i), 31), c.block_rows[i]) << "row " << i;
  EXPECT_EQ(ScreenText(c.refund_column, c.refund_row, static_cast<int>(c.refund_line.size())), c.refund_line);
  EXPECT_EQ(ScreenText(c.refund_column, c.underline_row, c.underline_length + 1),
            std::string(c.underline_length, '\xCD') + " ");
  const std::vector<std::string> lines = JournalLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), c.total_line);
  EXPECT_NE(sys().DeviceOutput("LPT1").find(c.receipt_total + "\r\n"), std::string::npos);
  EXPECT_EQ(Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefundBlock,
    ::testing::Values(
        // Cut toward zero to 5 cents; the refund keys are taken in lower case.
        RefundCase{"ChequeWithoutTax", kNoTax, Article("Coat", "C1<ret>", "5", "12.34", "1") + "Nq", 17,
                   {"RETURN TOTAL    = $      -12.34", "ROUNDING        = $        0.04",
                    "TOTAL           = $      -12.30", "CHEQUE REFUND   = $      -12.30"},
                   25, 20, "CHEQUE REFUND   = $      -12.30", 21, 31,
                   "# Total*      0.00    -12.30      0.00      0.00      -12.30        0.00    0.00 ",
                   std::string(34, ' ') + "TOTAL  $       -12.30", 0},
        // The tax of a return is negative and cut toward zero; X is no refund key.
        RefundCase{"CreditWithTax", kTenPercent, Article("Coat", "C1<ret>", "5", "12.39", "1") + "Nxt", 17,
                   {"RETURN TOTAL    = $      -12.39", "TAX             = $       -1.23",
                    "TOTAL and TAX   = $      -13.62", "ROUNDING        = $        0.02",
                    "TOTAL           = $      -13.60"},
                   22, 22, "CREDIT REFUND incl. TAX $      -13.60", 23, 37,
                   "# Total*      0.00      0.00    -13.60     -1.23      -13.60        0.00    0.00 ",
                   "       TAX $      -1.23            TOTAL $       -13.60", 1},
        // Five articles fill the list to row 4; the refund line lands on the last row and
        // the line end scrolls it up, so the underline still comes below it.
        RefundCase{"CashWithTaxAfterFiveArticles", kTenPercent,
                   Article("A1", "1<ret>", "1", "1", "1") + "Y" + Article("A2", "2<ret>", "1", "1", "1") + "Y" +
                       Article("A3", "3<ret>", "1", "1", "1") + "Y" + Article("A4", "4<ret>", "1", "1", "1") + "Y" +
                       Article("A5", "5<ret>", "1", "1", "1") + "NC", 18,
                   {"RETURN TOTAL    = $       -5.00", "TAX             = $       -0.50",
                    "TOTAL and TAX   = $       -5.50", "ROUNDING        = $        0.00",
                    "TOTAL           = $       -5.50"},
                   22, 23, "CASH REFUND incl. TAX   $       -5.50", 24, 37,
                   "# Total*     -5.50      0.00      0.00     -0.50       -5.50        0.00    0.00 ",
                   "       TAX $      -0.50            TOTAL $        -5.50", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
  int articles;
  std::vector<std::string> rows;  // descriptions on list rows 1 to 4 (the field upper-cases)
};

class ReturnList : public ReturnTest, public ::testing::WithParamInterface<ScrollCase> {};

// From the third article on the newest is on row 4 with the earlier ones above it.
TEST_P(ReturnList, ScrollsKeepingTheNewestOnRowFour) {
  const ScrollCase& c = GetParam();
  OpenShop(kNoTax);
  std::string keys;
  for (int i = 1; i <= c.articles; ++i) {
    const std::string n = std::to_string(i);
    keys += Article("A" + n, n + "<ret>", "1", "1", "1") + (i < c.articles ? "Y" : "NC");
  }
  ASSERT_FALSE(RunReturn(keys).script_ran_out);
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(ListRow(row, 9), std::string(6, ' ') + c.rows[row - 1]) << "row " << row;
  EXPECT_EQ(ListRow(5, 7), std::string(6, ' ') + "\xC4");
  EXPECT_EQ(ScreenText(25, 19, 31), "RETURN TOTAL    = $ " + MoneyText(-c.articles, 11));
}

INSTANTIATE_TEST_SUITE_P(Articles, ReturnList,
                         ::testing::Values(ScrollCase{3, {"   ", " A1", " A2", " A3"}},
                                           ScrollCase{4, {" A1", " A2", " A3", " A4"}},
                                           ScrollCase{5, {" A2", " A3", " A4", " A5"}}));

// Esc steps back one field at a time and the fields are typed again; the description is
// asked again on Esc; N at the confirmation drops the article; a quantity of 0 is taken.
TEST_F(ReturnTest, EscStepsBackAndNDropsTheArticleWithoutTrace) {
  OpenShop(kNoTax);
  const std::string keys =
      "Sh<esc>"                                // description asked again
      "Lost<ret>AAA111" "1<ret>2<ret>N"        // dropped at the confirmation
      "Boots<ret>AB<esc>"                      // code -> description
      "Boots<ret>BBB222<ret>"                  // empty wholesale -> code
      "CCC333" "7<ret><ret>"                   // empty sales price -> wholesale
      "1.50<ret>x<ret>3.00<ret><esc>"          // a bad price is asked again; Esc -> sales price
      "3.50<ret>Y<ret>"                        // empty quantity -> confirmation
      "Y0<ret>" "Y"                            // quantity 0; another return
      + Article("Socks", "SOCK01", "0.50", "1.25", "4") + "NC";
  ASSERT_FALSE(RunReturn(keys).script_ran_out);

  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "@ CCC333         0     -1.50     -3.50     -3.50        0.00" + kAtNineOhSeven);
  EXPECT_EQ(lines[1], "@ SOCK01        -4     -0.50     -1.25     -1.25       -5.00" + kAtNineOhSeven);
  EXPECT_EQ(lines[2], "# Total*     -5.00      0.00      0.00      0.00       -5.00        0.00    0.00 ");
  EXPECT_EQ(ListRow(2, 15), std::string(6, ' ') + " BOOTS   ");
  EXPECT_EQ(ListRow(3, 15), std::string(6, ' ') + " SOCKS   ");
  EXPECT_EQ(sys().DeviceOutput("LPT1").find("Lost"), std::string::npos);
}

// Esc at "Any other Returns" is no answer: the tone sounds and the question stays.
TEST_F(ReturnTest, EscAtAnotherReturnAsksAgain) {
  OpenShop(kNoTax);
  ASSERT_FALSE(RunReturn(Article("Hat", "H1<ret>", "1", "2", "1") + "<esc><esc>NC").script_ran_out);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(JournalLines().size(), 2u);
  EXPECT_EQ(ScreenText(25, 17, 31), "RETURN TOTAL    = $       -2.00");
}

}  // namespace

}  // namespace pos
