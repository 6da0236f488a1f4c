/*
 * Runs single price lines through the counter's parser and checks both its verdict and the entry
 * it leaves behind.
 */
#include "common/data/price_list.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceLine, CounterReadingOfOneLine) {
  struct Case {
    std::string line;
    bool readable;
    long double wholesale, sales;
  } cases[] = {
      {"BR0001White bread 750g             1.20 1.95 12", true, 1.20L, 1.95L},
      {"BR0001White bread 750g             1.20 1.95", true, 1.20L, 1.95L},  // no trailing number
      {"BR0001White bread 750g             1.20", false, 0, 0},
      {"BR0001White bread 750g             1.20 1,95 3", false, 0, 0},
      {"BR0001", false, 0, 0},
  };
  for (const Case& c : cases) {
    PriceListEntry entry;
    EXPECT_EQ(ParseCounterPriceLine(c.line, entry), c.readable) << c.line;
    EXPECT_EQ(entry.ArticleCode, "BR0001");
    // A refused line must leave both prices at zero: after "1.20 1,95 3" the wholesale 1.20,
    // readable by itself, may not stay in the entry.
    EXPECT_EQ(entry.WholesalePrice.Value(), Money(c.wholesale).Value()) << c.line;
    EXPECT_EQ(entry.SalesPrice.Value(), Money(c.sales).Value()) << c.line;
  }
}

}  // namespace
