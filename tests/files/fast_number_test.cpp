// The fast readers of decimal numbers and the fast 40-bit rounding against the library
// paths they stand in for: on every text and value either both agree to the bit, or the
// fast path declines and the library decides.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/data/decimal_parse.h"
#include "common/data/money.h"
#include "common/data/text_file.h"
#include "office/journal_reading/money_in_doubles.h"

namespace {

// The value bits of a long double, padding left out.
std::string Bits(long double v);
// Widening to long double is exact, so doubles and long doubles compare in one form. The
// declaration above has to come first: without it this call would find no other overload and call
// itself.
std::string Bits(double v) { return Bits(static_cast<long double>(v)); }
std::string Bits(long double v) {
  char bytes[sizeof v] = {};
  std::memcpy(bytes, &v, sizeof v);
  // With 64 significand bits the value fills the first 10 bytes and the rest is padding, whose
  // content could make equal values look different. Comparing bytes also tells -0 from 0, which ==
  // does not.
  return std::string(bytes, std::numeric_limits<long double>::digits == 64 ? 10 : sizeof v);
}

// Builds a text part by part, with chance deciding what each part holds, so the result may be an
// ordinary number, an empty string or a lone sign or point. pick(n) gives 0 to n - 1 and needs n
// above 0.
std::string RandomDecimal(std::mt19937_64& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
    return d;
  };
  std::string text;
  const char* signs[] = {"", "", "-", "+"};
  text += signs[pick(4)];
  if (pick(5) == 0) text += std::string(pick(6), '0');  // leading zeros
  text += digits(pick(4) == 0 ? pick(24) : pick(9));
  if (pick(4) != 0) {
    text += '.';
    text += digits(pick(4) == 0 ? pick(24) : pick(4));
    if (pick(6) == 0) text += "5";  // 0.005-style halves
  }
  if (pick(5) == 0) {
    text += pick(2) ? 'e' : 'E';
    text += signs[pick(4)];
    // Exponents mostly stay below 40; one in eight is drawn from up to 5999, beyond the largest
    // power of ten, 4932, of an 80-bit long double.
    text += std::to_string(pick(8) == 0 ? pick(6000) : pick(40));
  }
  if (pick(40) == 0) text.insert(pick(static_cast<int>(text.size()) + 1), 1, "x. e-+"[pick(6)]);
  return text;
}

// Many of these stand on either side of a limit. 19 nines fit in an unsigned 64-bit integer and 20
// do not; 1e27 is exact in 64 significand bits because 5^27 is below 2^64, while 1e28 is not.
const std::vector<std::string> kEdgeTexts = {
    "0", "-0", "+0", "0.00", "-0.00", "2.95", "-12.50", "9999999.99", "99999999.99", ".5", "5.", "+.5",
    "0.005", "0.015", "2.675", "-1.005", "0.125", "1e27", "1e28", "1e-27", "1e-28", "12.5e-30",
    "9999999999999999999", "99999999999999999999", "18446744073709551615", "0.1234567890123456789",
    "0.12345678901234567891", "0000000000000000000000001.5", "1.50000000000000000000000",
    "0.000000000000000000000000001", "1.7976931348623157e308", "1e4932", "1e5000", "1e-4950", "1e-5000",
    "0e99999", "", ".", "-", "+", "e5", "1e", "1e+", "1e-", "1..2", "--1", "+-1", "1.2.3", "12,5", "0x10",
    "inf", "nan", "1 ", " 1", "1e2.5", "3E+02", "-7E-3",
};

TEST(FastNumbers, RealsAgreeWithTheLibraryToTheBit) {
  std::vector<std::string> texts = kEdgeTexts;
  std::mt19937_64 random(20241);
  for (int i = 0; i < 200000; ++i) texts.push_back(RandomDecimal(random));
  long fast_count = 0;
  for (const std::string& text : texts) {
    // -1 marks a result as untouched, which the check on declined texts relies on. The library's
    // answer is the reference for both other readers.
    long double library = -1, fast = -1, combined = -1;
    const bool library_reads = ParseRealByLibrary(text, library);
    if (FastParseReal(text, fast)) {
      ++fast_count;
      ASSERT_TRUE(library_reads) << text;
      ASSERT_EQ(Bits(fast), Bits(library)) << text;
    } else {
      ASSERT_EQ(fast, -1) << "a declined text changed the value: " << text;
    }
    ASSERT_EQ(ParseReal(text, combined), library_reads) << text;
    if (library_reads) {
      ASSERT_EQ(Bits(combined), Bits(library)) << text;
    }
  }
  // The fast path must carry the plain texts, not decline everything.
  EXPECT_GT(fast_count, static_cast<long>(texts.size() / 2));
  for (const char* plain : {"2.95", "-12.50", "9999999.99", "0.00", "-0.05", "1e2", "0.005"}) {
    long double v;
    EXPECT_TRUE(FastParseReal(plain, v)) << plain;
  }
}

// A two-decimal amount as the journal writes it, from cents.
std::string AmountText(std::int64_t cents) {
  // The sign is taken off before dividing: -5 cents gives whole 0 and rest 5, hence -0.05.
  // Dividing the signed number would lose the minus, as whole would be a plain 0.
  const std::int64_t whole = (cents < 0 ? -cents : cents) / 100, rest = (cents < 0 ? -cents : cents) % 100;
  return (cents < 0 ? "-" : "") + std::to_string(whole) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

TEST(FastNumbers, MoneyOfATextAgreesWithMoneyOfTheLibrarysReal) {
  std::vector<std::string> texts = kEdgeTexts;
  std::mt19937_64 random(5151);
  for (int i = 0; i < 100000; ++i) texts.push_back(RandomDecimal(random));
  for (int i = 0; i < 300000; ++i) {
    // Four sizes in turn, from under 1.00 to under 10^12. From 2^39, about 5.5 * 10^11, one unit
    // of the 40th bit is worth 1, so cents are rounded away there.
    const std::int64_t bound[] = {100, 100000, 1000000000, 100000000000000};
    const std::int64_t cents = static_cast<std::int64_t>(random() % bound[i % 4]) * (random() % 2 ? 1 : -1);
    texts.push_back(AmountText(cents));
  }
  long fast_count = 0, amounts_declined = 0;
  for (const std::string& text : texts) {
    long double library = 0;
    double fast = -1;
    const bool library_reads = ParseRealByLibrary(text, library);
    if (FastParseMoney(text, fast)) {
      ++fast_count;
      ASSERT_TRUE(library_reads) << text;
      // Both sides are rounded to 40 bits, which a double's 53 hold exactly, so the fast double
      // can be compared with the library's long double bit for bit.
      ASSERT_EQ(Bits(fast), Bits(Money(library).Value())) << text;
    } else {
      ASSERT_EQ(fast, -1) << "a declined text changed the value: " << text;
      // The generated amounts are the last 300000 elements, so the element's address tells whether
      // it is one. This needs the loop to go by reference and the vector to stay unchanged
      // meanwhile.
      if (&text >= &texts[texts.size() - 300000]) ++amounts_declined;
    }
  }
  EXPECT_GT(fast_count, static_cast<long>(texts.size() / 2));
  // Only the amounts next to a halfway point of the 40 bits are left to the library.
  EXPECT_LT(amounts_declined, 300000 / 500);
}

// The fold's way of adding up: amounts and products of amounts and quantities into
// running sums that grow far beyond them, each step checked against Money's own.
TEST(FastNumbers, SumsAndProductsInDoublesAgreeWithMoney) {
  std::mt19937_64 random(999);
  const long double scales[] = {1, 1e-3L, 1e6L, 1e12L};
  long steps = 0, declined = 0;
  for (long double scale : scales) {
    Money sum = 0;
    double sum_in_doubles = 0;
    for (int i = 0; i < 100000; ++i, ++steps) {
      const Money price = static_cast<long double>(random() % 5000000) / 100.0L * scale * (random() % 5 ? 1 : -1);
      const long quantity = static_cast<long>(random() % 2000) - 1000;
      const long double product = price.Value() * static_cast<long double>(quantity);
      double product_in_doubles;
      // A Money price has at most 40 significant bits and a quantity of up to 1000 in size has 10,
      // so the product needs at most 50 of a double's 53 bits: it must be exact and must not be
      // declined.
      ASSERT_TRUE(money_in_doubles::Product(static_cast<double>(price.Value()), quantity, product_in_doubles));
      ASSERT_EQ(Bits(product_in_doubles), Bits(product));
      const Money expected = sum.Value() + product;
      double got;
      if (money_in_doubles::Sum(sum_in_doubles, product_in_doubles, got)) {
        ASSERT_EQ(Bits(got), Bits(expected.Value())) << i;
      } else {
        ++declined;
        // A declined step takes Money's result, which a double holds exactly here, so both running
        // sums go into the next step equal.
        got = static_cast<double>(expected.Value());
      }
      sum = expected;
      sum_in_doubles = got;
    }
  }
  EXPECT_LT(declined, steps / 500);
  double out;
  // Declined although this product, 12288, would be exact: 40 bits times a quantity below 8192,
  // which has at most 13 bits, is what 53 bits are sure to hold.
  EXPECT_FALSE(money_in_doubles::Product(1.5, 8192, out));  // may need more than 53 bits
  EXPECT_FALSE(money_in_doubles::Sum(1e308, 1e308, out));   // beyond the range
  // An exact tie goes away from zero, as Money's rounding does.
  const double tie = 1 + std::ldexp(1.0, -40);
  // Between 1 and 2 the 40th bit is worth 2^-39, so adding 2^-40 lands halfway and the result is 1
  // + 2^-39; the negative case mirrors it.
  ASSERT_TRUE(money_in_doubles::Sum(1, std::ldexp(1.0, -40), out));
  EXPECT_EQ(Bits(out), Bits(Money(tie).Value()));
  ASSERT_TRUE(money_in_doubles::Sum(-1, -std::ldexp(1.0, -40), out));
  EXPECT_EQ(Bits(out), Bits(Money(-tie).Value()));
}

TEST(FastNumbers, MoneyTextAgreesWithTheLibrarysFixedNotation) {
  // 0.125 and 0.375 are exact in binary and lie halfway between two cents, whereas 2.675 and 1.005
  // are not exact and fall to one side.
  std::vector<long double> amounts = {0.0L, -0.0L, 0.125L, 0.375L, -0.125L, 2.675L, 1.005L, 0.005L, -0.005L,
                                      -0.0049L, -0.001L, 0.00499999L, 9999999.99L, -9999999.99L, 1e15L, 4503599627370495.5L,
                                      9007199254740991.0L, 9007199254740993.0L, 1e300L, 1e-300L, 1.0L / 3, 5e-324L,
                                      std::numeric_limits<long double>::infinity(), 12345678.9L};
  std::mt19937_64 random(31337);
  for (int i = 0; i < 200000; ++i) {
    const long double scale = std::ldexp(1.0L, static_cast<int>(random() % 80) - 30);
    const long double cents = static_cast<long double>(random() % 100000000) / 100.0L;
    // The kinds in turn: stored cents, cents scaled by 2^-30 to 2^49, a stored amount times a
    // quantity, and eighths, where an odd count such as 3 / 8 = 0.375 ends in half a cent.
    switch (i % 4) {
      case 0: amounts.push_back(Money(cents).Value()); break;
      case 1: amounts.push_back(Money(cents * scale).Value()); break;
      case 2: amounts.push_back(Money(cents).Value() * static_cast<long double>(random() % 2000)); break;
      default: amounts.push_back(static_cast<long double>(random() % 4096) / 8 + 0.0L); break;  // exact halves
    }
    if (random() % 2) amounts.back() = -amounts.back();
  }
  for (long double amount : amounts) {
    for (int width : {0, 9, 13}) {
      ASSERT_EQ(MoneyText(amount, width), MoneyTextByLibrary(amount, width)) << static_cast<double>(amount);
    }
  }
}

TEST(FastNumbers, WholesAgreeWithTheLibrary) {
  // The 64-bit signed limits are in the list beside longer numbers that overflow, and 42 with
  // leading zeros shows that the count of digits alone does not decide whether a number fits.
  std::vector<std::string> texts = {"0",    "-0",  "+7",   "-32768", "999999999999999999", "9999999999999999999",
                                    "9223372036854775807", "-9223372036854775808", "99999999999999999999",
                                    "",     "-",   "+",    "1.5",    "12a",  " 1", "1 ", "--1", "000000000000000000000042"};
  std::mt19937_64 random(77);
  for (int i = 0; i < 50000; ++i) {
    std::string t = (random() % 3 == 0) ? "-" : "";
    const int n = static_cast<int>(random() % 22);
    for (int k = 0; k < n; ++k) t += static_cast<char>('0' + random() % 10);
    texts.push_back(t);
  }
  for (const std::string& text : texts) {
    long library = -1, fast = -1, combined = -1;
    const bool library_reads = ParseWholeByLibrary(text, library);
    if (FastParseWhole(text, fast)) {
      ASSERT_TRUE(library_reads) << text;
      ASSERT_EQ(fast, library) << text;
    }
    ASSERT_EQ(ParseWhole(text, combined), library_reads) << text;
    if (library_reads) {
      ASSERT_EQ(combined, library) << text;
    }
  }
}

TEST(FastNumbers, RoundingTo40BitsAgreesWithTheScaling) {
  std::vector<long double> values = {0.0L, -0.0L, 1, -1, 12.40L, -2.95L, 9999999.99L,
                                     std::numeric_limits<long double>::max(),
                                     -std::numeric_limits<long double>::max(),
                                     std::numeric_limits<long double>::min(),
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::infinity(),
                                     -std::numeric_limits<long double>::infinity(),
                                     std::ldexp(1.0L, 1023), std::ldexp(1.0L, 1024), std::ldexp(1.0L, -1022),
                                     std::ldexp(1.0L, -1075), std::ldexp(1.0L, -16400)};
  std::mt19937_64 random(4040);
  const int exponents[] = {-1100, -1030, -960, -40, -7, 0, 1, 13, 23, 39, 40, 64, 960, 1020, 1030, 16000};
  for (int i = 0; i < 100000; ++i) {
    // A 64-bit significand: random, or a 40-bit value with an exact half or a hair
    // either side of it below, or all ones (the carry into the next power of two).
    std::uint64_t m = random() | (std::uint64_t{1} << 63);
    // Rounding to 40 bits drops the low 24, so bit 23 alone is the exact half. In case 3 a shift
    // of 23 leaves 41 ones, a tie that carries to the next power of two, while a shift of 24 or
    // more leaves nothing to round.
    switch (random() % 5) {
      case 0: m = (m & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23); break;
      case 1: m = (m & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23) | 1; break;
      case 2: m = (m & ~((std::uint64_t{1} << 24) - 1)) | ((std::uint64_t{1} << 23) - 1); break;
      case 3: m = ~std::uint64_t{0} << (random() % 30); break;
      default: break;
    }
    const int e = exponents[random() % std::size(exponents)] + static_cast<int>(random() % 5) - 2;
    const long double v = std::ldexp(static_cast<long double>(m), e - 63);
    values.push_back(random() % 2 ? v : -v);
  }
  // Sums and products as the fold forms them from read amounts.
  for (int i = 0; i < 50000; ++i) {
    const long double a = static_cast<long double>(random() % 100000000) / 100.0L;
    const long double q = static_cast<long double>(static_cast<long>(random() % 2000) - 1000);
    values.push_back(Money(a).Value() * q);
    values.push_back(Money(a).Value() + Money(a / 7).Value());
  }
  for (long double v : values) {
    const long double fast = RoundTo40Bits(v), scaled = RoundTo40BitsByScaling(v);
    ASSERT_EQ(Bits(fast), Bits(scaled)) << static_cast<double>(v);
  }
  // NaN stands apart from the list because its bits may differ between two correct results; being
  // NaN is what counts.
  const long double nan = RoundTo40Bits(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
