#include "common/data/money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool HasAtMost40SignificantBits(long double v) {
  if (v == 0) return true;
  int exponent;
  std::frexp(v, &exponent);
  long double scaled = std::ldexp(v, 40 - exponent);
  return scaled == std::truncl(scaled);
}

TEST(Money, StoredValuesHave40BitsRoundedHalfAwayFromZero) {
  const long double ulp_at_one = std::ldexp(1.0L, -39);
  struct Case {
    long double in, stored;
  } cases[] = {
      {1 + ulp_at_one / 2, 1 + ulp_at_one},      // a tie goes away from zero
      {-(1 + ulp_at_one / 2), -(1 + ulp_at_one)},
      {1 + ulp_at_one / 4, 1},
      {1 + 3 * ulp_at_one / 2, 1 + 2 * ulp_at_one},  // a tie between odd and even: still away
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Money(c.in).Value(), c.stored) << static_cast<double>(c.in);

  Money price = 12.40L;
  EXPECT_TRUE(HasAtMost40SignificantBits(price));
  EXPECT_NE(price.Value(), 12.40L);  // no decimal scaling: the nearest binary value
  EXPECT_NEAR(price.Value(), 12.40L, 1e-10L);
  Money sum = price;
  sum += 0.01L;
  EXPECT_TRUE(HasAtMost40SignificantBits(sum));
}

TEST(Money, TextHasTwoDecimalsRightAlignedAndWidensWhenLonger) {
  struct Case {
    long double amount;
    int width;
    const char* text;
  } cases[] = {
      {1234.5L, 10, "   1234.50"}, {-3, 10, "     -3.00"}, {12345678.9L, 10, "12345678.90"},
      {0, 0, "0.00"},            {-0.0L, 5, " 0.00"},     {-0.001L, 0, "0.00"},
      {2.996L, 0, "3.00"},       {-12.5L, 0, "-12.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyText(c.amount, c.width), c.text) << static_cast<double>(c.amount);
}

TEST(Money, UnitTaxIsNotCutToCents) {
  EXPECT_NEAR(UnitTax(2.95L, 15).Value(), 0.4425L, 1e-9L);
  EXPECT_TRUE(HasAtMost40SignificantBits(UnitTax(2.95L, 15)));
}

TEST(Money, SaleTaxIsCutTowardZeroToCents) {
  struct Case {
    long double rate, amount, tax;
  } cases[] = {
      {10, 12.34L, 1.23L}, {10, 12.39L, 1.23L}, {10, -12.39L, -1.23L},
      {10, 0, 0},          {15, 9.99L, 1.49L},  {7.5L, 100, 7.50L},
  };
  for (const Case& c : cases) {
    Money fraction;
    Money tax = SaleTaxOf(c.amount, c.rate, &fraction);
    EXPECT_NEAR(tax.Value(), c.tax, 1e-9L) << static_cast<double>(c.amount);
    EXPECT_LT(std::fabs(fraction.Value()), 1);
  }
}

struct RoundingCase {
  long double amount;
  RoundingKind kind;
  long double rounded, adjustment;
};

TEST(Money, RoundToFiveCentsByTheBucketTable) {
  const auto kSale = RoundingKind::kSale, kRefund = RoundingKind::kRefund;
  RoundingCase cases[] = {
      {0, kSale, 0, 0},
      {0.04L, kSale, 0, -0.04L},
      {0.05L, kSale, 0.05L, 0},
      {12.40L, kSale, 12.40L, 0},
      {12.34L, kSale, 12.30L, -0.04L},
      {12.35L, kSale, 12.35L, 0},
      {12.39L, kSale, 12.35L, -0.04L},
      {12.3495L, kSale, 12.35L, 0.0005L},
      {-12.36L, kSale, -12.30L, 0.06L},  // a negative sale is cut toward zero to 0.10
      {-0.07L, kRefund, -0.05L, 0.02L},
      {-12.34L, kRefund, -12.30L, 0.04L},
      {-12.38L, kRefund, -12.35L, 0.03L},
      {12.36L, kRefund, 12.30L, -0.06L},
      // Beyond 0.99 and no representation error: the 5-cent step below in size.
      {12.3995L, kSale, 12.35L, -0.0495L},
      {-12.3995L, kRefund, -12.35L, 0.0495L},
  };
  for (const RoundingCase& c : cases) {
    FiveCentResult r = RoundToFiveCents(c.amount, c.kind);
    EXPECT_NEAR(r.rounded.Value(), c.rounded, 1e-9L) << static_cast<double>(c.amount);
    EXPECT_NEAR(r.adjustment.Value(), c.adjustment, 1e-9L) << static_cast<double>(c.amount);
  }
}

TEST(Money, RoundingWithTaxTakesTheAdjustmentFromTheTenthOfX) {
  FiveCentResult r = RoundToFiveCents(12.3495L, RoundingKind::kSale, true);
  EXPECT_EQ(r.adjustment.Value(), Money(r.rounded - r.x / 10.0L).Value());
  EXPECT_NEAR(r.adjustment.Value(), 0.0005L, 1e-9L);
}

// Sums of two line amounts that are stored a hair below the decimal sum.
TEST(Money, SumsJustBelowABucketBoundRoundToTheTrueAmount) {
  struct Case {
    long double first, second, rounded;
  } cases[] = {
      {0.06L, 2701.49L, 2701.55L},  // the stored sum is 2701.5499999...
      {0.02L, 8586.38L, 8586.40L},  // 8586.3999999...: a whole tenth, not the 0.5 bucket
  };
  for (const Case& c : cases) {
    Money sum = c.first;
    sum += Money(c.second);  // line amounts are stored values
    ASSERT_LT(sum.Value(), c.rounded);  // the case needs the hair below
    for (bool with_tax : {false, true}) {
      FiveCentResult r = RoundToFiveCents(sum, RoundingKind::kSale, with_tax);
      EXPECT_EQ(r.rounded.Value(), Money(c.rounded).Value());
      EXPECT_NEAR(r.adjustment.Value(), 0, 1e-6L);
    }
  }
  // The refund mirror of the whole-tenth case, and a negative sale a hair toward zero.
  Money refund = -0.02L;
  refund += Money(-8586.38L);
  ASSERT_GT(refund.Value(), -8586.40L);
  EXPECT_EQ(RoundToFiveCents(refund, RoundingKind::kRefund).rounded.Value(), Money(-8586.40L).Value());
  EXPECT_EQ(RoundToFiveCents(refund, RoundingKind::kSale).rounded.Value(), Money(-8586.40L).Value());
}

// Large amounts round by the table too: the whole-tenth allowance is no licence to round
// an ordinary fraction up.
TEST(Money, LargeAmountsRoundByTheBucketTable) {
  const auto kSale = RoundingKind::kSale, kRefund = RoundingKind::kRefund;
  struct Case {
    long double amount;
    RoundingKind kind;
    const char* rounded;
    const char* adjustment;
  } cases[] = {
      {9999999.99L, kSale, "9999999.95", "-0.04"},        {-9999999.99L, kRefund, "-9999999.95", "0.04"},
      {9999999.999L, kSale, "9999999.95", "-0.05"},       {-9999999.999L, kRefund, "-9999999.95", "0.05"},
      {4400000.099L, kSale, "4400000.05", "-0.05"},       {42949672.09L, kSale, "42949672.05", "-0.04"},
      {49999999.99L, kSale, "49999999.95", "-0.04"},      {-49999999.99L, kRefund, "-49999999.95", "0.04"},
  };
  for (const Case& c : cases) {
    const FiveCentResult r = RoundToFiveCents(c.amount, c.kind);
    EXPECT_EQ(MoneyText(r.rounded), c.rounded) << MoneyText(c.amount);
    EXPECT_EQ(MoneyText(r.adjustment), c.adjustment) << MoneyText(c.amount);
  }
  // A true whole tenth held a hair below still rounds to itself.
  Money sum = 0.01L;
  sum += Money(9999990.09L);
  ASSERT_LT(sum.Value(), 9999990.10L);
  EXPECT_EQ(MoneyText(RoundToFiveCents(sum, kSale).rounded), "9999990.10");
  EXPECT_EQ(MoneyText(RoundToFiveCents(sum, kSale, true).rounded), "9999990.10");
}

// Amounts of two and three decimals up to the entry limit, worked in thousandths: a sale
// is cut to the 5-cent step at or below it, a refund mirrors it.
TEST(Money, NoAmountUpToTheLimitRoundsBeyondTheTable) {
  std::uint64_t seed = 271828;
  auto next = [&seed](std::uint64_t bound) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return (seed >> 11) % bound;  // 53 bits, enough for every amount up to the limit
  };
  for (int i = 0; i < 200000; ++i) {
    // A random size first, so that every power of two from cents to the limit is tried.
    const std::uint64_t bound = std::min<std::uint64_t>(10ULL << next(34), 9999999999ULL);
    long long thousandths = 1 + static_cast<long long>(next(bound));
    if (next(2) == 0) thousandths -= thousandths % 10;  // two decimals
    const long long fraction = thousandths % 100;  // of a tenth, in hundredths
    if (fraction == 49) continue;  // on the bound: the working precision decides
    const long long expected = thousandths - fraction + (fraction > 49 ? 50 : 0);
    const long double amount = thousandths / 1000.0L;
    ASSERT_EQ(MoneyText(RoundToFiveCents(amount, RoundingKind::kSale).rounded), MoneyText(expected / 1000.0L))
        << MoneyText(amount) << " from " << thousandths;
    ASSERT_EQ(MoneyText(RoundToFiveCents(-amount, RoundingKind::kRefund).rounded), MoneyText(-expected / 1000.0L))
        << thousandths;
  }
}

// The rounding of every two-decimal sale, worked in whole cents.
long long ExpectedCents(long long cents, RoundingKind kind) {
  bool toward_five = kind == RoundingKind::kSale ? cents >= 0 : cents <= 0;
  long long step = toward_five ? 5 : 10;
  return cents - cents % step;  // % truncates toward zero, as the cash rounding does
}

TEST(Money, RoundingOfGeneratedSalesMatchesWholeCentArithmetic) {
  std::uint64_t seed = 12345;
  auto next = [&seed](std::uint64_t bound) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return (seed >> 33) % bound;
  };
  int hair_below_bound = 0;
  for (int sale = 0; sale < 20000; ++sale) {
    long long exact_cents = 0;
    Money total;
    int lines = 1 + static_cast<int>(next(12));
    for (int i = 0; i < lines; ++i) {
      long long price_cents = 1 + static_cast<long long>(next(99999));
      int quantity = 1 + static_cast<int>(next(5));
      if (next(10) == 0) quantity = -quantity;  // a returned article on the sale
      Money unit_price = price_cents / 100.0L;
      Money line_amount = unit_price * quantity;
      total += line_amount;
      exact_cents += price_cents * quantity;
    }
    const long double exact = exact_cents / 100.0L;
    if (exact_cents % 5 == 0 && total.Value() < exact) ++hair_below_bound;
    for (RoundingKind kind : {RoundingKind::kSale, RoundingKind::kRefund}) {
      long long expected = ExpectedCents(exact_cents, kind);
      FiveCentResult r = RoundToFiveCents(total, kind);
      ASSERT_NEAR(r.rounded.Value(), expected / 100.0L, 1e-6L) << exact_cents;
      ASSERT_NEAR(r.adjustment.Value(), (expected - exact_cents) / 100.0L, 1e-6L) << exact_cents;
      if (kind == RoundingKind::kSale) {
        ASSERT_NEAR(RoundToFiveCents(total, kind, true).adjustment.Value(), (expected - exact_cents) / 100.0L,
                    1e-6L);
      }
    }
  }
  EXPECT_GT(hair_below_bound, 100);  // the hard cases did come up
}

}  // namespace

namespace {

// Amounts far beyond any till are still written in full, digit for digit.
TEST(Money, TextOfAHugeAmountIsWrittenInFull) {
  struct Case {
    long double amount;  // a power of two: exact, and its digits known
    std::size_t digits;
  } cases[] = {{std::ldexp(1.0L, 1000), 302}, {-std::ldexp(1.0L, 13000), 3914}};
  for (const Case& c : cases) {
    const std::string text = MoneyText(c.amount, 10);
    const std::size_t sign = c.amount < 0 ? 1 : 0;
    ASSERT_EQ(text.size(), sign + c.digits + 3);
    EXPECT_EQ(text.find_first_not_of("0123456789", sign), sign + c.digits);
    EXPECT_EQ(text.substr(sign + c.digits), ".00");
  }
}

}  // namespace
