// The receipt byte for byte: a sale printed piece by piece through the sales loop, a
// drawer opening, the kinds of total and payment lines, and the feed at the end.
#include <gtest/gtest.h>

#include <string>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/receipt.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

class ReceiptTest : public PosTest {
 protected:
  // The currency sign, texts and tax rate are set after the shop is opened, because loading fills
  // TheShopData and would replace them.
  void SetUp() override {
    PosTest::SetUp();
    OpenShopWithPrinter();
    TheShopData.CurrencySign = "Fr";
    // Every text marked with its number, to see where each one is printed.
    for (int n = 1; n <= 18; ++n) TheShopData.ReceiptTexts[n - 1] = "[" + std::to_string(n) + "]";
    UseTaxRate(10);
  }

  // Sets the rate and the flag together by the same rule as OpenShop, so a test can't leave them
  // at odds: 10 turns tax on, while 0 and exactly 1 turn it off.
  void UseTaxRate(long double rate) {
    TheShopData.TaxRate = rate;
    TaxActive = rate > 1.0L ? 1 : 0;
  }

  RunEnd RunDay(const std::string& keys) {
    Type(keys);
    return Run(RunSalesLoop);
  }

  // Everything sent to the printer since the test began or since its output was last cleared.
  const std::string& Printed() { return sys().DeviceOutput("LPT1"); }
};

// With the numbered texts in place, text 7 closes the head and comes back before the rule and
// before the total line.
const std::string kHead = "\r\n\r\n[1][2]\r\n[3][4]\r\n[5][6]\r\n[7]\r\n";
const std::string kRule = "[7]" + std::string(51, '-') + "\r\n";
const std::string kFoot = "[13][14]\r\n[15][16]\r\n[17][18]\r\n";

TEST_F(ReceiptTest, SaleWithTaxIsPrintedAsItGoes) {
  // Person A sells 2 of BREAD1 and 1 of TEA001, finishes with F and pays 10 in cash. DAYEND then
  // ends the loop, so the script doesn't run out.
  const RunEnd end = RunDay(By('A', "BREAD1Y2<ret>TEA001Y1<ret>F<ret>C10<ret>") + "DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  // 3.90 + 2.99 = 6.89; tax 0.68; 7.57 is rounded to 7.55; 10.00 handed over.
  const std::string expected =
      kHead +
      "White bread 750g              2 x       1.95       3.90\r\n"
      "Black tea 50 bags             1 x       2.99       2.99\r\n" +
      kRule +
      "[7]       TAX Fr      0.68            TOTAL Fr        7.55\r\n"
      "[8][9]     CASH TENDER   Fr      10.00\r\n"
      "[9]     CHEQUE TENDER Fr       0.00\r\n"
      "[9]     CREDIT TENDER Fr       0.00\r\n"
      "[9]     CHANGE        Fr       2.45[10]\r\n"
      "[11]    Served by ANNA at 9.07  5 Jan 94[12]\r\n" +
      kFoot + "\r\n\r\n\r\n";
  EXPECT_EQ(Printed(), expected);
  // Printing the receipt clears the tender, though the paper shows 10.00; the test without a
  // printer checks the opposite.
  EXPECT_EQ(MoneyText(SaleRecord.CashTendered), "0.00");
  EXPECT_EQ(ServedByName, "ANNA");
}

TEST_F(ReceiptTest, DrawerOpeningPrintsATotalOfZero) {
  // With tax off the total line has no TAX part, and with no feed lines the output stops right
  // after the foot.
  UseTaxRate(0);
  TheShopData.FeedLines = 0;
  const RunEnd end = RunDay(By('B', "DRAWER") + "DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  const std::string expected =
      kHead + kRule +
      "[7]                                  TOTAL  Fr        0.00\r\n"
      "[8][9]     CASH TENDER   Fr       0.00\r\n"
      "[9]     CHEQUE TENDER Fr       0.00\r\n"
      "[9]     CREDIT TENDER Fr       0.00\r\n"
      "[9]     CHANGE        Fr       0.00[10]\r\n"
      "[11]    Served by BEN at 9.07  5 Jan 94[12]\r\n" +
      kFoot;
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ReceiptTest, WithoutPrinterNothingIsPrintedAndTheTenderStays) {
  // The device stays open and just the flag is cleared, so the empty output shows that the flag
  // alone decides whether anything is printed.
  PrinterPresent = 0;
  const RunEnd end = RunDay(By('A', "BREAD1Y1<ret>F<ret>C5<ret>") + "DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(MoneyText(SaleRecord.CashTendered), "5.00");
}

struct FeedCase {
  int feed_lines;
  // What must follow the foot: one CR LF for each feed line, and nothing for a count of zero or
  // below.
  std::string after_foot;
};

class ReceiptFeed : public ReceiptTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(ReceiptFeed, FootIsFollowedByTheFeedLines) {
  TheShopData.FeedLines = GetParam().feed_lines;
  // The totals are printed directly, without the sales loop, so the key that gives the name CLARA
  // has to be set by hand.
  SalesPersonKey = 'C';
  PrintReceiptTotals();
  const std::string& out = Printed();
  const std::string tail = "[11]    Served by CLARA at 9.07  5 Jan 94[12]\r\n" + kFoot + GetParam().after_foot;
  // Without this check a shorter output would make the subtraction below wrap around, and substr
  // would throw instead of giving a readable failure.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(Feeds, ReceiptFeed,
                         ::testing::Values(FeedCase{0, ""}, FeedCase{3, "\r\n\r\n\r\n"}, FeedCase{-2, ""}));

// Petty cash prints its expense total without tax; a return prints refund lines; their
// marker key matches no sales person, so the name taken before stays.
TEST_F(ReceiptTest, PettyCashAndReturnForms) {
  TheShopData.FeedLines = 0;
  // This first receipt is printed just to set the name to DAVID; its output is thrown away so the
  // next comparison starts empty.
  SalesPersonKey = 'D';
  PrintReceiptTotals();
  sys().DeviceState("LPT1").output.clear();

  SalesPersonKey = '$';
  // PettyDone selects the form with the single CASH PAID line, and no tax part appears although
  // the fixture's rate of 10 is still active.
  PettyDone = 1;
  SaleRecord.SaleReceived = -12.5L;
  SaleRecord.SalePettyCash = -12.5L;
  PrintReceiptTotals();
  EXPECT_EQ(Printed(), kRule +
                           "[7]                                  TOTAL  Fr      -12.50\r\n"
                           "[8][9]     CASH PAID     Fr     -12.50[10]\r\n"
                           "[11]    Served by DAVID at 9.07  5 Jan 94[12]\r\n" +
                           kFoot);
  sys().DeviceState("LPT1").output.clear();

  SalesPersonKey = '@';
  PettyDone = 0;
  ReturnDone = 1;
  CurrentTax = -0.59L;
  // A fresh record keeps the petty-cash amounts of -12.50 out of the refund, so just the cheque
  // line carries -6.50.
  SaleRecord = SaleRecordFields{};
  SaleRecord.SaleTotal = -6.5L;
  SaleRecord.SaleCheque = -6.5L;
  PrintReceiptTotals();
  EXPECT_EQ(Printed(), kRule +
                           "[7]       TAX Fr     -0.59            TOTAL Fr       -6.50\r\n"
                           "[8][9]     CASH   REFUND   Fr        0.00\r\n"
                           "[9]     CHEQUE REFUND   Fr       -6.50\r\n"
                           "[9]     CREDIT REFUND   Fr        0.00[10]\r\n"
                           "[11]    Served by DAVID at 9.07  5 Jan 94[12]\r\n" +
                           kFoot);
  // Printing a return clears its flag, so the next receipt isn't taken for a return.
  EXPECT_EQ(ReturnDone, 0);
}

// A return and a petty-cash entry name the sales person whose key began them, not the
// one of the receipt before; their journal lines keep the marker keys.
TEST_F(ReceiptTest, ReturnAndPettyCashNameWhoBeganTheEntry) {
  UseTaxRate(0);
  // Three entries in one day: a cash sale by A, a return begun by B and a petty-cash entry begun
  // by C, each with its own receipt.
  const RunEnd end = RunDay(By('A', "BREAD1Y1<ret>F<ret>C5<ret>") + "<ret><esc>" +
                            By('B', "RETURNShoes<ret>ABC1231.50<ret>2.95<ret>Y1<ret>NC") + "<ret><esc>" +
                            By('C', "PETTY<ret>Postage<ret>12.50<ret>YN") + "DAYEND");
  ASSERT_FALSE(end.script_ran_out);
  std::string served;
  // Collects the text between "Served by " and the next " at " from each receipt; 10 is the length
  // of "Served by ", used both to skip it and to move the search on.
  for (std::size_t at = 0; (at = Printed().find("Served by ", at)) != std::string::npos; at += 10)
    served += Printed().substr(at + 10, Printed().find(" at ", at) - at - 10) + ";";
  EXPECT_EQ(served, "ANNA;BEN;CLARA;");
  std::string kinds;
  const std::string journal = ReadFile("RESULT.EVC");
  for (std::size_t start = 0; start < journal.size(); start = journal.find("\r\n", start) + 2) kinds += journal[start];
  // The first character of each journal line: A for the sale, @ for the return and $ for petty
  // cash, each followed by the # of its total line.
  EXPECT_EQ(kinds, "A#@#$#");
}

}  // namespace

}  // namespace pos
