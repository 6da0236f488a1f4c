// The packed table of counts by code against a std::map of the same additions: codes of
// every length up to 6 and of any bytes, a table that grows from its smallest size (half
// or three quarters full at most), and lookups of codes that were never added.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "office/code_count_table.h"

namespace {

using office::CodeCountTable;
using Counts = std::map<std::string, std::int64_t>;

std::string RandomCode(std::mt19937_64& random) {
  std::string code(random() % 7, '\0');
  // Few byte values, so that codes repeat and differ in one byte or only in length.
  for (char& c : code) c = "A1 \0\xff"[random() % 5];
  return code;
}

void CountsAsAMap(office::TableFill fill) {
  std::mt19937_64 random(99);
  CodeCountTable table(0, fill);
  Counts expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string code = RandomCode(random);
    const std::int64_t add = static_cast<std::int64_t>(random() % 2001) - 1000;
    table.Add(code) += add;
    expected[code] += add;
    ASSERT_EQ(CodeCountTable::Unpack(CodeCountTable::Pack(code)), code);
  }
  ASSERT_EQ(table.size(), expected.size());
  EXPECT_EQ(Counts(table.begin(), table.end()), expected);
  for (int i = 0; i < 5000; ++i) {
    const std::string code = RandomCode(random);
    const auto it = expected.find(code);
    const std::int64_t* counter = table.Counter(code);
    if (it == expected.end()) {
      EXPECT_EQ(counter, nullptr);
      EXPECT_EQ(table.CountOf(CodeCountTable::Pack(code)), 0);
      EXPECT_THROW(table.at(code), std::out_of_range);
    } else {
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(*counter, it->second);
      EXPECT_EQ(table.CountOf(CodeCountTable::Pack(code)), it->second);
      EXPECT_EQ(table.at(code), it->second);
    }
  }
}

// Half full, and three quarters full (longer runs of taken slots to probe through).
TEST(CodeCountTable, CountsAsAMapOfTheSameAdditions) {
  CountsAsAMap(office::TableFill::kHalf);
  CountsAsAMap(office::TableFill::kThreeQuarters);
}

TEST(CodeCountTable, AnEmptyTableHasNoCodes) {
  const CodeCountTable table(100);
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.begin(), table.end());
  EXPECT_EQ(table.CountOf(CodeCountTable::Pack("BR0001")), 0);
}

}  // namespace
