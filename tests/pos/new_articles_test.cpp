// New articles driven through the sales loop: the screen, the way back through its
// fields, the article sold (or dropped) afterwards, and the price list left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"
#include "tests/support/occurrences.h"

namespace pos {
namespace {

const std::string kLampUpToConfirmation = "NEW<ret>Lamp<ret>ABC123" "4<ret>6.5<ret>";

class NewArticlesTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    OpenShopWithPrinter();  // 10 % tax
  }

  // A sale by sales person A; `closing` ends it (and the day) when the script should.
  RunEnd RunSale(const std::string& keys, const std::string& closing = "F<ret>C20<ret>DAYEND") {
    Type("A<wait 50>" + keys + closing);
    return Run(RunSalesLoop);
  }

  std::vector<std::string> ItemLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : JournalLines())
      if (line.empty() || line[0] != '#') lines.push_back(line);
    return lines;
  }
};

TEST_F(NewArticlesTest, ScreenShowsTheEntryAsTyped) {
  ASSERT_TRUE(RunSale(kLampUpToConfirmation, "").script_ran_out);
  EXPECT_EQ(ScreenText(26, 2, 29), "\xC9" + std::string(27, '\xCD') + "\xBB");
  EXPECT_EQ(ScreenText(27, 3, 27), "    NEW ARTICLES SCREEN    ");
  EXPECT_EQ(Attr(27, 3), 0x2F);
  EXPECT_EQ(ScreenText(55, 2, 1) + ScreenText(55, 3, 1) + ScreenText(55, 4, 1), "\xDC\xDB\xDB");
  EXPECT_EQ(ScreenText(27, 5, 29), std::string(29, '\xDF'));
  struct Place {
    int column, row;
    std::string text;
    std::uint8_t attr;
  };
  for (const Place& p : std::vector<Place>{{13, 6, "Article descryption >", 0x1F},
                                           {13, 8, "Code No  >", 0x1F},
                                           {40, 8, "Whsale price >", 0x1F},
                                           {13, 10, "Is this correct >", 0x1F},
                                           {40, 10, "Sales price >", 0x1F},
                                           {40, 6, "LAMP ", 0x70},
                                           {28, 8, "ABC123", 0x70},
                                           {55, 8, "      4.00", 0x70},
                                           {55, 10, "      6.50", 0x70},  // typed as 6.5
                                           {33, 10, " ", 0x30}}) {       // the question waits
    EXPECT_EQ(ScreenText(p.column, p.row, static_cast<int>(p.text.size())), p.text);
    EXPECT_EQ(Attr(p.column, p.row), p.attr) << p.text;
  }
}

TEST_F(NewArticlesTest, ConfirmedArticleIsSoldLikeAListedOneAndThePriceListStaysAsItWas) {
  ASSERT_FALSE(RunSale(kLampUpToConfirmation + "Y2<ret>").script_ran_out);
  EXPECT_EQ(ItemLines(), std::vector<std::string>{"A ABC123         2      4.00      6.50      6.50       13.00" +
                                                  kAtNineOhSeven});
  EXPECT_EQ(ScreenText(4, 15, 27), " LAMP" + std::string(22, ' '));
  EXPECT_EQ(ScreenText(31, 15, 46), "  2 X $       6.50 = $       13.00 + $    1.30");
  EXPECT_EQ(ScreenText(25, 18, 33), "TAX IS          =    $       1.30");
  const std::string receipt = sys().DeviceOutput("LPT1");
  EXPECT_NE(receipt.find(" LAMP" + std::string(22, ' ') + "   2 x       6.50      13.00\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile("PRICELST.EVC"), PriceListText());
  EXPECT_NEAR(static_cast<double>(DayTotals.DayTotal), 14.30, 1e-9);
}

// Esc at the new article's quantity opens the screen again, with nothing of the last entry.
TEST_F(NewArticlesTest, EscAtTheQuantityOpensTheScreenAgainEmpty) {
  ASSERT_TRUE(RunSale(kLampUpToConfirmation + "Y<ret>", "").script_ran_out);
  EXPECT_EQ(ScreenText(27, 3, 27), "    NEW ARTICLES SCREEN    ");
  EXPECT_EQ(ScreenText(28, 8, 6), std::string(6, ' '));
  EXPECT_EQ(ScreenText(55, 8, 10), std::string(10, ' '));
  EXPECT_EQ(ScreenText(55, 10, 10), std::string(10, ' '));
  EXPECT_EQ(ScreenText(40, 6, 25), std::string(25, ' '));
  EXPECT_EQ(Attr(40, 6), 0x30);  // the description is asked
  EXPECT_EQ(Attr(28, 8), 0x70);
}

struct PathCase {
  const char* name;
  std::string keys;  // from the code prompt of the sale to just before F
  std::vector<std::string> item_lines;
};

class NewArticlePaths : public NewArticlesTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NewArticlePaths, JournalsOnlyWhatWasSold) {
  const RunEnd end = RunSale(GetParam().keys);
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_EQ(ItemLines(), GetParam().item_lines);
  // One sale, one receipt head: an Esc at the code prompt never restarted it.
  EXPECT_EQ(Occurrences(sys().DeviceOutput("LPT1"), "  SMALL SHOP"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NewArticlePaths,
    ::testing::Values(
        // N sells nothing, but the sale now counts as having lines: PETTY is refused and
        // Esc at the code prompt only asks for the code again.
        PathCase{"NDropsTheArticle", kLampUpToConfirmation + "N" + "PETTY<ret><esc>MILK01Y1<ret>",
                 {"A MILK01         1      0.85      1.39      1.39        1.39" + kAtNineOhSeven}},
        // A code from the price list is taken with the prices typed.
        PathCase{"EscAtQuantityThenAnotherArticle",
                 kLampUpToConfirmation + "Y<ret>" + "Vase<ret>MILK01" "1<ret>2<ret>Y1<ret>",
                 {"A MILK01         1      1.00      2.00      2.00        2.00" + kAtNineOhSeven}},
        PathCase{"EscStepsBackOneField",
                 "NEW<ret>La<esc>Lamp<ret>"  // description asked again
                 "AB<esc>Lamp<ret>"          // code -> description
                 "ABC123<ret>"               // empty wholesale price -> code
                 "XYZ789" "4<ret>x<ret>"     // a bad sales price is asked again
                 "<ret>5<ret>"               // empty sales price -> wholesale price
                 "7<ret><esc>"               // Esc at the question -> sales price
                 "8<ret>Y1<ret>",
                 {"A XYZ789         1      5.00      8.00      8.00        8.00" + kAtNineOhSeven}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace pos
