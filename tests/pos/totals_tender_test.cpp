// The totals block with and without tax, and the payment loop: short payments, change,
// the limit on cheques and cards, refused keys and amounts.
#include <gtest/gtest.h>

#include <string>

#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sale_screen.h"
#include "pos/totals_tender.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

// Types a key script into TotalsAndTender and checks the figures it leaves on the screen and in
// SaleRecord. Each test goes through Tender, which sets up one sale and runs the script until the
// tender returns or the keys run out. The two parameterised classes build on the same helpers, one
// for the tax block and one for the payments. Settings and results pass through globals, so the
// tax rate has to be set before Tender is called. A ToneWatch is installed as the platform so that
// a notice wiped before the end can still be checked.
class TotalsTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // Goes after the base SetUp, so that the watch is the platform in use when the test body runs.
    InstallPlatform(&watch_);
    TheShopData.CurrencySign = "$ ";
    UseTaxRate(0);
  }

  // Sets the rate and its switch together, since the tender's setup reads both from globals. The
  // rate is a percentage: 10 on 100.00 gives 10.00. A rate of exactly 1 or less leaves the tax
  // switched off.
  void UseTaxRate(long double rate) {
    TheShopData.TaxRate = rate;
    TaxActive = rate > 1.0L ? 1 : 0;
  }

  // list_row is the number of item lines taken as already listed; the totals block starts on the
  // row below. A script_ran_out result means the tender was still asking for keys, so the sale was
  // not fully paid.
  RunEnd Tender(long double total, const std::string& keys, int list_row = 1) {
    DrawSaleScreen();
    SaleRecord.SaleTotal = total;
    SaleListRow = static_cast<std::int16_t>(list_row);
    // Starts at 1 so that a test can tell a paid sale, which clears it, from a short one, which
    // leaves it set.
    SaleHasLines = 1;
    Type(keys);
    return Run(TotalsAndTender);
  }

  // Row r of the item list from column 3 of the screen.
  std::string ListRow(int r, int length) const { return ScreenText(3, 13 + r, length); }

  ToneWatch watch_{sys()};
};

// 12.34 comes down to 12.30, the next lower multiple of five cents, and the difference is shown as
// -0.04. Without tax the block has three amount rows under its rule, so the row after them must
// still be blank.
TEST_F(TotalsTest, BlockWithoutTaxRoundsDownToFiveCents) {
  const RunEnd end = Tender(12.34L, "C12.30<ret>");
  ASSERT_FALSE(end.script_ran_out);
  EXPECT_EQ(ListRow(2, 69), "      " + std::string(63, '\xC4'));
  EXPECT_EQ(ListRow(3, 55), std::string(22, ' ') + "TOTAL           =    $      12.34");
  EXPECT_EQ(ListRow(4, 55), std::string(22, ' ') + "ROUNDING        =    $      -0.04");
  EXPECT_EQ(ListRow(5, 55), std::string(22, ' ') + "TOTAL           =    $      12.30");
  EXPECT_EQ(ListRow(6, 76), std::string(76, ' '));
  EXPECT_EQ(ScreenText(62, 3, 10), "     12.30");
  // SaleTotal went in as 12.34 and now holds the rounded amount to pay; the unrounded sum remains
  // only on the screen.
  EXPECT_EQ(MoneyText(SaleRecord.SaleTotal) + " " + MoneyText(SaleRecord.SaleRounding) + " " +
                MoneyText(SaleRecord.SaleTax),
            "12.30 -0.04 0.00");
}

// total is the sum before tax; the strings are the expected figures. Tax is cut to whole cents,
// not rounded: 10% of 6.89 is 0.689, giving 0.68. The sum 7.57 then goes down to 7.55, a rounding
// of -0.02.
struct TaxCase {
  long double total;
  int list_row;
  std::string tax, with_tax, rounding, to_pay;
};

class TotalsWithTax : public TotalsTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TotalsWithTax, BlockShowsTaxAndRounding) {
  const TaxCase& c = GetParam();
  UseTaxRate(10);
  SaleRecord.SaleTax = 1;  // the tax of the sale is added to what is there
  // 1000 in cash covers every case, so the tender returns after one payment whatever the tax adds.
  const RunEnd end = Tender(c.total, "C1000<ret>", c.list_row);
  ASSERT_FALSE(end.script_ran_out);
  const int r = c.list_row;
  // The pieces add up to the 55 columns read: 22 blanks, an 18-character label, 5 for the currency
  // sign and 10 for the amount.
  auto amount_row = [&](int row, const std::string& label, const std::string& amount) {
    EXPECT_EQ(ListRow(row, 55), std::string(22, ' ') + label + "   $ " + PadLeft(amount, 10)) << label;
  };
  EXPECT_EQ(ListRow(r + 1, 74), "  " + std::string(72, '\xC4'));
  amount_row(r + 2, "TOTAL           = ", MoneyText(c.total));
  amount_row(r + 3, "TAX IS          = ", c.tax);
  amount_row(r + 4, "TOTAL and TAX   = ", c.with_tax);
  amount_row(r + 5, "ROUNDING        = ", c.rounding);
  amount_row(r + 6, "TOTAL           = ", c.to_pay);
  // Begins from the 1 set above, so 0.68 of new tax must give 1.68. CurrentTax, checked last,
  // holds the tax of this sale alone.
  EXPECT_EQ(MoneyText(SaleRecord.SaleTax), MoneyText(1 + std::stold(c.tax)));
  EXPECT_EQ(MoneyText(SaleRecord.SaleTotalWithTax), c.with_tax);
  EXPECT_EQ(MoneyText(SaleRecord.SaleRounding), c.rounding);
  EXPECT_EQ(MoneyText(SaleRecord.SaleTotal), c.to_pay);
  EXPECT_EQ(MoneyText(CurrentTax), c.tax);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, TotalsWithTax,
    ::testing::Values(TaxCase{100.00L, 1, "10.00", "110.00", "0.00", "110.00"},
                      TaxCase{6.89L, 3, "0.68", "7.57", "-0.02", "7.55"},
                      // After five listed lines the block ends on the list's last row.
                      TaxCase{12.39L, 5, "1.23", "13.62", "-0.02", "13.60"}));

// Three figures treat change differently: received and tendered include it, cash has it taken off.
// So cash, cheque and credit add up to the amount to pay, and change is received less that amount.
// Cash 10 and 5 for 12.30 gives received and tendered 15.00, change 2.70 and cash 12.30.
struct PaymentCase {
  const char* name;
  long double total;
  std::string keys;
  std::string cash, cheque, credit, received, change, tendered;
  std::string notice;  // shown on the description line with a tone, if any
};

class Payments : public TotalsTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(Payments, TakenUntilTheAmountIsReached) {
  const PaymentCase& c = GetParam();
  const RunEnd end = Tender(c.total, c.keys);
  ASSERT_FALSE(end.script_ran_out) << "the sale was not paid";
  // Catches a payment accepted too early: had the cheque of 12.35 been taken for 12.30, the cash
  // keys after it would be left over.
  EXPECT_EQ(sys().KeysLeft(), 0u);
  const SaleRecordFields& s = SaleRecord;
  EXPECT_EQ(MoneyText(s.SaleCash), c.cash);
  EXPECT_EQ(MoneyText(s.SaleCheque), c.cheque);
  EXPECT_EQ(MoneyText(s.SaleCredit), c.credit);
  EXPECT_EQ(MoneyText(s.SaleReceived), c.received);
  EXPECT_EQ(MoneyText(s.SaleChange), c.change);
  EXPECT_EQ(MoneyText(s.CashTendered), c.tendered);
  EXPECT_EQ(SaleHasLines, 0);
  EXPECT_EQ(ScreenText(62, 9, 10), PadLeft(c.received, 10));
  EXPECT_EQ(ScreenText(9, 11, 27), "  This Sale is    *  O K  *");
  EXPECT_EQ(Attr(27, 11), 0x2F);
  // The notice is gone from the final screen, so it is looked up in what the watch saw at a tone.
  // An empty notice checks nothing here.
  if (!c.notice.empty()) {
    EXPECT_TRUE(watch_.ShownAtTone(c.notice, 9, 7, 0x74));
  }
  // The notice is taken away when the next payment type is chosen.
  EXPECT_EQ(ScreenText(9, 7, 27), std::string(27, ' '));
}

// The scripts show where each refusal leads. Going over the cheque and card limit returns to the
// choice of type, so T3 after Q10 (13.00 against 12.30) is followed by a new T. An unreadable or
// too large number stays at the amount, so the next figure has no type key. In NegativeTotal even
// a cheque of 0 exceeds -5.00, while cash of 0 settles it with 5.00 change.
INSTANTIATE_TEST_SUITE_P(
    Tender, Payments,
    ::testing::Values(
        PaymentCase{"ShortThenChange", 12.30L, "C10<ret>C5<ret>", "12.30", "0.00", "0.00", "15.00", "2.70", "15.00", ""},
        PaymentCase{"ChequeExact", 12.30L, "Q12.30<ret>", "0.00", "12.30", "0.00", "12.30", "0.00", "0.00", ""},
        PaymentCase{"ChequeAboveTotalRefused", 12.30L, "Q12.35<ret>C12.30<ret>", "12.30", "0.00", "0.00", "12.30",
                    "0.00", "12.30", "Payment is exceeding total"},
        // Change always comes off the cash part.
        PaymentCase{"CashThenCheque", 12.30L, "C5<ret>Q10<ret>", "2.30", "10.00", "0.00", "15.00", "2.70", "5.00", ""},
        PaymentCase{"ChequeAndCardTogetherAboveRefused", 12.30L, "Q10<ret>T3<ret>T2.30<ret>", "0.00", "10.00",
                    "2.30", "12.30", "0.00", "0.00", "Payment is exceeding total"},
        PaymentCase{"OtherKeysRefused", 12.30L, "X<esc>c12.30<ret>", "12.30", "0.00", "0.00", "12.30", "0.00",
                    "12.30", ""},
        PaymentCase{"EmptyAmountBackToTheChoice", 12.30L, "C<ret>T12.30<ret>", "0.00", "0.00", "12.30", "12.30",
                    "0.00", "0.00", ""},
        PaymentCase{"NotANumberAskedAgain", 12.30L, "C12,30<ret>12.30<ret>", "12.30", "0.00", "0.00", "12.30",
                    "0.00", "12.30", ""},
        // Too large is not taken: the next card amount is measured against what was taken.
        PaymentCase{"TooLargeCardNotTaken", 12.30L, "T99999999<ret>12.30<ret>", "0.00", "0.00", "12.30", "12.30",
                    "0.00", "0.00", ""},
        PaymentCase{"NegativeCashTakesBack", 12.30L, "C-1<ret>C13.30<ret>", "12.30", "0.00", "0.00", "12.30",
                    "0.00", "12.30", ""},
        PaymentCase{"ZeroTotal", 0.0L, "T0<ret>", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", ""},
        // A negative amount to pay is settled in cash only, all of it as change.
        PaymentCase{"NegativeTotal", -5.0L, "Q0<ret>C0<ret>", "-5.00", "0.00", "0.00", "0.00", "5.00", "0.00",
                    "Payment is exceeding total"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two parts that come to the amount to pay in cents pay it exactly, though their binary
// sum lies a hair off it; one cent missing is still short.
INSTANTIATE_TEST_SUITE_P(
    Splits, Payments,
    ::testing::Values(
        PaymentCase{"ChequeThenCard", 10.15L, "Q10<ret>T0.15<ret>", "0.00", "10.00", "0.15", "10.15", "0.00", "0.00",
                    ""},
        PaymentCase{"ChequeThenCardBothWithCents", 10.00L, "Q0.45<ret>T9.55<ret>", "0.00", "0.45", "9.55", "10.00",
                    "0.00", "0.00", ""},
        PaymentCase{"CardThenChequeBothWithCents", 10.05L, "T0.90<ret>Q9.15<ret>", "0.00", "9.15", "0.90", "10.05",
                    "0.00", "0.00", ""},
        PaymentCase{"CardThenCash", 12.30L, "T10.40<ret>C1.90<ret>", "1.90", "0.00", "10.40", "12.30", "0.00", "1.90",
                    ""},
        PaymentCase{"CashThenCash", 10.05L, "C0.40<ret>C9.65<ret>", "10.05", "0.00", "0.00", "10.05", "0.00", "10.05",
                    ""},
        PaymentCase{"CardThenCashOneCentShort", 12.30L, "T10.40<ret>C1.89<ret>C0.01<ret>", "1.90", "0.00", "10.40",
                    "12.30", "0.00", "1.90", ""},
        PaymentCase{"ChequeThenCardOneCentOver", 10.15L, "Q10<ret>T0.16<ret>T0.15<ret>", "0.00", "10.00", "0.15",
                    "10.15", "0.00", "0.00", "Payment is exceeding total"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalsTest, ShortPaymentShowsWhatIsMissing) {
  const RunEnd end = Tender(12.30L, "C10<ret>");
  ASSERT_TRUE(end.script_ran_out);  // still waiting for the next payment
  EXPECT_EQ(ScreenText(9, 11, 27), "   S H O R T   >      -2.30");
  EXPECT_EQ(Attr(9, 11), 0x1F);
  // Column 27 lies in the amount field right of the arrow, which has its own colour; the same cell
  // turns 0x2F once the sale is paid.
  EXPECT_EQ(Attr(27, 11), 0x74);
  EXPECT_EQ(ScreenText(62, 9, 10), "     10.00");
  EXPECT_EQ(ScreenText(62, 11, 10), std::string(10, ' '));
  EXPECT_EQ(SaleHasLines, 1);
}

// The box in row 7 keeps the 20.00 as typed, before the 7.70 change comes off, and row 5 keeps the
// key of the chosen payment type.
TEST_F(TotalsTest, ChangeIsShownInItsBox) {
  Tender(12.30L, "C20<ret>");
  EXPECT_EQ(ScreenText(62, 7, 10), "     20.00");
  EXPECT_EQ(ScreenText(62, 11, 10), "      7.70");
  EXPECT_EQ(ScreenText(71, 5, 1), "C");
}

}  // namespace

}  // namespace pos
