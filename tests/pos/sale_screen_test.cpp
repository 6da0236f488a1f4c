// The sale screen: its layout, the wait for a sales person, and the listing of sale lines
// with the amount limit and the scrolling of the list.
#include <gtest/gtest.h>

#include <string>

#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sale_screen.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

class SaleScreenTest : public PosTest {
 protected:
  // Sets up five sales persons with the keys A to E, which the waiting tests type. The two-letter
  // currency sign then appears before the amounts of a listed line, as in `Fr      1.95`.
  void SetUp() override {
    PosTest::SetUp();
    for (int i = 0; i < 5; ++i) TheShopData.SalesPersons[i].Key = static_cast<char>('A' + i);
    TheShopData.CurrencySign = "Fr";
  }

  // Lists one line of the current article with the quantity typed.
  void EnterLine(const std::string& description, long double price, const std::string& quantity) {
    // EnterItemLine takes the article and its tax from these globals, so they must be set before
    // the call. The tax goes in for a single piece, a tenth of the price. The quantity has to be
    // queued first too, because this runs outside Run and the prompt reads the scripted keys.
    CurrentArticle.ArticleDescription = description;
    CurrentArticle.SalesPrice = price;
    CurrentTax = price / 10;
    Type(quantity + "<ret>");
    EnterItemLine();
  }

  // Row r of the item list, as the screen shows it.
  std::string ListRow(int r, int length = 76) const { return ScreenText(3, 13 + r, length); }
};

TEST_F(SaleScreenTest, DrawsLabelsBoxesAndFrame) {
  DrawSaleScreen();
  struct Label {
    int column, row;
    std::string text;
  };
  for (const Label& l : {Label{9, 3, "Sales Person Code >"}, Label{9, 5, "Item Code or `F` >"},
                         Label{9, 9, "Is this correct Y/N >"}, Label{9, 11, "How many item`s ? >"},
                         Label{45, 3, "The Total is >"}, Label{45, 5, "Cash-cheQue-crediT ? >"},
                         Label{45, 7, "Sum received > "}, Label{45, 9, "Payed  >"}, Label{45, 11, "Change is >"}}) {
    EXPECT_EQ(ScreenText(l.column, l.row, static_cast<int>(l.text.size())), l.text);
    EXPECT_EQ(Attr(l.column, l.row), 0x1F) << l.text;
  }
  struct BoxCells {
    int column, row, cells;
  };
  // Each box is probed at its first cell, its last cell and the cell just past it. For {33, 11, 3}
  // columns 33 and 35 must be 0x70, black on grey, and column 36 must be back to 0x1F, white on
  // blue.
  for (const BoxCells& b : {BoxCells{35, 3, 1}, BoxCells{30, 5, 6}, BoxCells{9, 7, 27}, BoxCells{35, 9, 1},
                            BoxCells{33, 11, 3}, BoxCells{62, 3, 10}, BoxCells{71, 5, 1}, BoxCells{62, 7, 10},
                            BoxCells{62, 9, 10}, BoxCells{62, 11, 10}}) {
    EXPECT_EQ(Attr(b.column, b.row), 0x70) << b.column << "," << b.row;
    EXPECT_EQ(Attr(b.column + b.cells - 1, b.row), 0x70) << b.column << "," << b.row;
    EXPECT_EQ(Attr(b.column + b.cells, b.row), 0x1F) << "box wider than its cells at " << b.column;
  }
  EXPECT_EQ(ScreenText(3, 13, 76), std::string(76, '\xDC'));
  EXPECT_EQ(Attr(3, 13), 0x10);
  EXPECT_EQ(ScreenText(2, 1, 1) + ScreenText(79, 25, 1), "\xC9\xBC");
  // The literal is split after \xF7 because a hex escape takes in all hex digits that follow, so
  // "\xF707" would not be the sign and two digits.
  EXPECT_EQ(ScreenText(59, 1, 18), " 5 Jan 94 \xCD  9\xF7" "07 ");
  // List row 1 is screen row 14 and list row 11 is screen row 24, so these two cells are opposite
  // corners of the list area.
  EXPECT_EQ(Attr(3, 14), 0x20);
  EXPECT_EQ(Attr(78, 24), 0x20);
}

TEST_F(SaleScreenTest, ResumedSaleKeepsItsListedLines) {
  DrawSaleScreen();
  EnterLine("Bread", 1.95L, "1");
  NewArticleAdded = 1;
  DrawSaleScreen();
  // A short description is listed further right, so these ten columns are blank even though the
  // line was kept. The next check is the one that proves it is still there.
  EXPECT_EQ(ListRow(2, 10), "          ") << "a resumed sale would keep the line, a fresh one clears it";
  EXPECT_NE(ListRow(2).find("Bread"), std::string::npos);
  NewArticleAdded = 0;
  DrawSaleScreen();
  EXPECT_EQ(ListRow(2).find("Bread"), std::string::npos);
}

struct PersonCase {
  const char* name;
  std::string keys;
  char chosen;
  std::size_t beeps;
};

class WaitForSalesPersonCases : public SaleScreenTest, public ::testing::WithParamInterface<PersonCase> {};

// A key is upper-cased before it is compared with the shop's keys, and each refused one costs a
// beep while the wait goes on. The script has to end with a valid key, or Run would report that it
// ran out.
TEST_P(WaitForSalesPersonCases, OnlyAKeyOfTheShopChoosesTheSalesPerson) {
  TheShopData.SalesPersons[4].Key = 'e';  // stored in lower case: never matched
  DrawSaleScreen();
  Type(GetParam().keys);
  const RunEnd end = Run(WaitForSalesPerson);
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_EQ(SalesPersonKey, GetParam().chosen);
  EXPECT_EQ(ScreenText(35, 3, 1), std::string(1, GetParam().chosen));
  EXPECT_EQ(Attr(35, 3), 0x70);
  EXPECT_EQ(sys().SoundEvents().size(), GetParam().beeps);
}

// A <wait 500> keeps the key behind it out of the batch that is waiting. In "XA" both are taken at
// once, X beeps and A decides.
INSTANTIATE_TEST_SUITE_P(
    Keys, WaitForSalesPersonCases,
    ::testing::Values(PersonCase{"Upper", "A", 'A', 0}, PersonCase{"LowerIsUpperCased", "b", 'B', 0},
                      PersonCase{"StrangerBeeps", "X<wait 500>C", 'C', 1},
                      PersonCase{"CommandKeysBeep", "<esc><f1><wait 500>D", 'D', 3},
                      // Keys waiting together are all taken; the last one decides.
                      PersonCase{"LastWaitingKeyDecides", "XA", 'A', 1},
                      PersonCase{"LowerCaseShopKeyNeverMatches", "e<wait 500>E<wait 500>B", 'B', 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The wait is 185000 ms, a little over three minutes, so the clock drawn as 9:07 must read 9:10 by
// the time A is taken. A clock drawn only once would still show 9:07.
TEST_F(SaleScreenTest, ClockRunsWhileWaiting) {
  DrawSaleScreen();
  Type("<wait 185000>A");
  Run(WaitForSalesPerson);
  EXPECT_EQ(ScreenText(59, 1, 18), " 5 Jan 94 \xCD  9\xF7" "10 ");
}

TEST_F(SaleScreenTest, LineLayoutWithTax) {
  TaxActive = 1;
  DrawSaleScreen();
  // A description of the full 27 characters pushes the rest two columns right.
  EnterLine("White bread 750g           ", 1.95L, "2");
  // 2 x 1.95 gives 3.90, and the tax of 0.195 for one piece becomes 0.39 for the line.
  EXPECT_EQ(ListRow(2, 74),
            " White bread 750g             2 X Fr      1.95 = Fr       3.90 + Fr   0.39");
  // The row counter starts at 1 and moves on before the line is written, so the first line lands
  // on row 2.
  EXPECT_EQ(SaleListRow, 2);
  EXPECT_EQ(SaleHasLines, 1);
  EXPECT_EQ(ScreenText(33, 11, 3), "  2");
  // CurrentTax went in as 0.195 and comes out as 0.39: EnterItemLine replaces the tax of one piece
  // by that of the line. The three texts are 3.90, 1.95 and 0.39 run together.
  EXPECT_EQ(MoneyText(LineAmount) + MoneyText(LineUnitPrice) + MoneyText(CurrentTax), "3.901.950.39");
}

TEST_F(SaleScreenTest, LineLayoutWithoutTaxAndNegativeQuantity) {
  TaxActive = 0;
  DrawSaleScreen();
  EnterLine("Tea", 2.99L, "-3");
  // Without tax the row ends at the amount, and the sign of the quantity carries over: -3 x 2.99
  // is -8.97.
  EXPECT_EQ(ListRow(2, 69), std::string(29, ' ') + "Tea  -3  X Fr       2.99 = Fr      -8.97");
  EXPECT_EQ(LineQuantity, -3);
}

struct LimitCase {
  long double price;
  std::string quantity;
  std::string listed_amount;  // empty: refused
};

class LineAmountLimit : public SaleScreenTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LineAmountLimit, LineAboveTheLimitIsRefused) {
  TaxActive = 0;
  DrawSaleScreen();
  EnterLine("Car", GetParam().price, GetParam().quantity);
  if (!GetParam().listed_amount.empty()) {
    EXPECT_EQ(EscapeFlag, 0);
    EXPECT_EQ(SaleListRow, 2);
    const std::string row = ListRow(2);
    const std::string amount_end = "= Fr" + PadLeft(GetParam().listed_amount, 11);
    // With tax off the amount is the last thing on the row, so the check takes the tail up to the
    // last non-blank and needs no fixed column.
    EXPECT_EQ(row.substr(row.find_last_not_of(' ') + 1 - amount_end.size(), amount_end.size()), amount_end);
  } else {
    // A refusal leaves the sale as it was: the row counter stays at 1, no line is counted and the
    // list stays blank. The message fills the ten cells of the total box, white on red.
    EXPECT_EQ(EscapeFlag, 1);
    EXPECT_EQ(SaleListRow, 1);
    EXPECT_EQ(SaleHasLines, 0);
    EXPECT_EQ(ScreenText(62, 3, 10), "No.to long");
    EXPECT_EQ(Attr(62, 3), 0x4F);
    EXPECT_EQ(ListRow(2), std::string(76, ' '));
  }
}

// The limit itself is a line amount like any other.
INSTANTIATE_TEST_SUITE_P(Prices, LineAmountLimit,
                         ::testing::Values(LimitCase{10009.99L, "999", "9999980.01"}, LimitCase{10010.02L, "999", ""},
                                           LimitCase{9999999.99L, "1", "9999999.99"},
                                           LimitCase{10010.01L, "999", "9999999.99"},
                                           LimitCase{-9999999.99L, "-1", "9999999.99"},
                                           LimitCase{10000000.00L, "1", ""}));

// Just Enter at the quantity ends like a refused amount, with EscapeFlag set and nothing listed,
// so a caller can ask again.
TEST_F(SaleScreenTest, EmptyQuantityGivesUpTheLine) {
  DrawSaleScreen();
  EnterLine("Bread", 1.95L, "");
  EXPECT_EQ(EscapeFlag, 1);
  EXPECT_EQ(SaleListRow, 1);
  EXPECT_EQ(SaleHasLines, 0);
  EXPECT_EQ(ListRow(2), std::string(76, ' '));
}

// The fifth line lands on row 6 and moves the list up at once; from then on rows 1 to 5
// show the latest five lines and rows 7 to 11 stay free for the totals.
TEST_F(SaleScreenTest, ListScrollsFromTheFifthLine) {
  TaxActive = 0;
  DrawSaleScreen();
  // Reduces a list row to its LINEn mark, or to "-" when there is none, so that several rows can
  // be compared as one string.
  auto line_on = [this](int r) {
    const std::string text = ListRow(r);
    const std::size_t at = text.find("LINE");
    return at == std::string::npos ? std::string("-") : text.substr(at, 5);
  };
  // These four lines take rows 2 to 5 without scrolling, which is why row 1 is still empty in the
  // next check.
  for (int n = 1; n <= 4; ++n) EnterLine("LINE" + std::to_string(n), 1, "1");
  EXPECT_EQ(line_on(1) + line_on(2) + line_on(5) + line_on(6), "-LINE1LINE4-");
  EnterLine("LINE5", 1, "1");
  // The counter went to 6 and came back to 5 with the scroll, so the sixth line is written on row
  // 6 again and scrolls in the same way.
  EXPECT_EQ(SaleListRow, 5);
  EXPECT_EQ(line_on(1) + line_on(5) + line_on(6), "LINE1LINE5-");
  EnterLine("LINE6", 1, "1");
  std::string rows;
  for (int r = 1; r <= 11; ++r) rows += line_on(r);
  EXPECT_EQ(rows, "LINE2LINE3LINE4LINE5LINE6------");
  EXPECT_EQ(SaleListRow, 5);
}

}  // namespace

}  // namespace pos
