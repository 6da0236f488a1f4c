// The stock-sold ledger's line written the short way (a buffer from its end, the worths
// in doubles) against the same line by the text of each field: the same bytes for every
// price, quantity, trailing number and code, the worths' rounding ties and the values
// that only the texts can write included.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/data/money.h"
#include "office/stock_ledger_line.h"

namespace {

std::string ByTexts(const office::StockArticle& a, std::int64_t run, std::int64_t cumulative) {
  std::string line;
  office::AppendStockLedgerLineByTexts(line, a, run, cumulative);
  return line;
}

std::string Short(const office::StockArticle& a, std::int64_t run, std::int64_t cumulative) {
  std::string line = "kept";  // what the ledger held before stays in front
  office::AppendStockLedgerLine(line, a, run, cumulative);
  EXPECT_EQ(line.substr(0, 4), "kept");
  return line.substr(4);
}

TEST(StockLedgerLineWays, ShortWayWritesTheBytesOfTheTexts) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const long double kInf = std::numeric_limits<long double>::infinity();
  // Around the limits of the worth in doubles (2^24) and of the columns, and the ends.
  std::vector<std::int64_t> quantities = {0,         1,        -1,        7,         8191,        8192,
                                                -8192,     16777215, 16777216,  -16777215, -16777216,   16777217,
                                                99999999,  100000000, -9999999, -10000000, 1000000000000000LL,
                                                kMax,      kMin};
  std::vector<long double> prices = {0.0L,   -0.0L,  0.01L,  2.50L,     -2.95L,    1000000.00L, 9999999.99L,
                                           1e15L,  1e300L, -1e300L, 1e-300L,  5e-324L,   1e400L,      1e-4000L,
                                           kInf,   -kInf,  std::numeric_limits<long double>::quiet_NaN(),
                                           // the edges of the columns with a sign, and amounts below a cent
                                           -999999.99L, -1000000.00L, 99999999.99L, 0.004L, -0.004L, -0.005L};
  // (2^40 - 1) * (2^24 + 1) has 65 bits: Money's 64-bit product lands on a 40-bit
  // rounding tie that the exact product lies a hair below.
  prices.push_back(std::ldexp(static_cast<long double>((std::int64_t{1} << 40) - 1), -30));
  quantities.push_back(16777217);
  quantities.push_back(-16777217);
  const std::vector<std::string> codes = {"BR0001", "AB", "", "      ", "ABCDEFG"};
  const std::vector<std::int32_t> trailings = {0, 12, 9999, 10000, -999, -1000, std::numeric_limits<std::int32_t>::max(),
                                               std::numeric_limits<std::int32_t>::min()};
  office::StockArticle a;
  std::size_t k = 0;
  for (long double wholesale : prices) {
    for (long double sales : prices) {
      for (std::int64_t run : quantities) {
        a.WholesalePrice = wholesale;
        a.SalesPrice = sales;
        a.ArticleCode = codes[k % codes.size()];
        a.TrailingNumber = trailings[k % trailings.size()];
        const std::int64_t cumulative = quantities[k % quantities.size()];
        ++k;
        ASSERT_EQ(Short(a, run, cumulative), ByTexts(a, run, cumulative))
            << static_cast<double>(wholesale) << " " << static_cast<double>(sales) << " " << run;
      }
    }
  }

  // Prices of 40 random bits at every scale times quantities of every size up to 2^25:
  // the worths land on rounding ties (a small odd quantity drops one or two bits) and a
  // hair either side of them (a large one leaves bits below the double) in turn.
  std::mt19937_64 random(4242);
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t m = (random() & ((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39);
    const long double price =
        i % 2 ? std::ldexp(static_cast<long double>(m), static_cast<int>(random() % 64) - 70)
              : Money(static_cast<long double>(random() % 100000000) / 100.0L).Value();
    const std::int64_t run = static_cast<std::int64_t>(random() % (std::uint64_t{1} << (1 + random() % 25))) *
                             (random() % 3 == 0 ? -1 : 1);
    a.WholesalePrice = random() % 2 ? price : -price;
    a.SalesPrice = Money(price * 1.6L);
    a.ArticleCode = "C" + std::to_string(i % 100000);
    a.TrailingNumber = static_cast<std::int32_t>(random() % 20000) - 5000;
    ASSERT_EQ(Short(a, run, run + i), ByTexts(a, run, run + i))
        << static_cast<double>(price) << " x " << run;
  }
}

}  // namespace
