// The wide reading of plain journal lines against the column reading it stands in for:
// on every line of generated journals it takes, the same values to the bit; and it takes
// nearly every item and total line, so the fold's fast path is the one that runs.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/plain_line_scan.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/journal_lines.h"

namespace {

// One plain line at p: its length with its CR LF, 0 when it is not plain.
std::size_t ReadPlainLine(const char* p, const char* end, FoldLineValues& values) {
  unsigned char length = 0;
  return ReadPlainLines(p, end, &values, &length, 1) == 1 ? length : 0;
}

bool SameValues(const FoldLineValues& a, const FoldLineValues& b) {
  if (a.kind != b.kind || a.kind_char != b.kind_char) return false;
  const int amounts = a.kind == JournalRecordKind::kTotal ? 7 : 4;
  if (a.kind == JournalRecordKind::kItem && (a.code != b.code || a.quantity != b.quantity)) return false;
  return std::memcmp(a.amounts, b.amounts, sizeof(double) * static_cast<std::size_t>(amounts)) == 0;
}

TEST(PlainLineScanTest, TakesTheColumnLinesWithTheColumnReadingsValues) {
  if (!PlainLinesReadable()) GTEST_SKIP() << "this processor reads every line the general way";
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    GeneratedShopSizes sizes;
    sizes.journal_lines = 20000;
    sizes.seed = seed;
    std::string journal = GenerateShopFiles(sizes).journal;
    // Negative zero, the widest amounts and every sign; codes of punctuation, control
    // characters and the bytes the classes mark otherwise ('#', '$', ':', '=', '>').
    journal += JoinLines({ItemLine('@', "BR0001", -12345678, -0.00L, -9999.99L, -999999.99L, -99999999.99L),
                          TotalLine(-999999.99L, -0.01L, 0, -0.05L, -99999999.99L),
                          ItemLine('A', "A/B-1,", 2, 1.00L, 1.60L, 1.60L, 3.20L),
                          ItemLine('B', "#$:=>?", 3, 1.00L, 1.60L, 1.60L, 4.80L),
                          ItemLine('C', std::string("\x01\x1F\x7F\xC4*."), 4, 1.00L, 1.60L, 1.60L, 6.40L),
                          TotalLine(14.40L, 0, 0, 0, 14.40L)});
    journal += std::string(kPlainLineReach, '\n');  // every line gets its reach
    const char* const end = journal.data() + journal.size();
    long column_lines = 0, taken = 0;
    ByteLines lines(journal);
    for (ByteLine line; lines.Next(line);) {
      FoldLineValues expected, got;
      const bool in_columns = ParseFoldLineInColumns(line.WithoutCr(), expected);
      const std::size_t length = ReadPlainLine(line.bytes.data(), end, got);
      column_lines += in_columns;
      if (length == 0) continue;
      ++taken;
      ASSERT_TRUE(in_columns) << line.bytes;
      EXPECT_EQ(length, line.bytes.size() + 1) << line.bytes;
      ASSERT_TRUE(SameValues(got, expected)) << line.bytes;
    }
    // A few amounts lie too near a halfway point for the quick rounding.
    EXPECT_GT(taken, column_lines * 99 / 100) << "seed " << seed;
  }
}

TEST(PlainLineScanTest, NeedsItsReachAndItsLineEnd) {
  if (!PlainLinesReadable()) GTEST_SKIP() << "this processor reads every line the general way";
  const std::string sale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);
  const std::string padding(kPlainLineReach, '\n');
  FoldLineValues values;
  const std::string whole = sale + "\r\n" + padding;
  EXPECT_EQ(ReadPlainLine(whole.data(), whole.data() + whole.size(), values), sale.size() + 2);
  EXPECT_EQ(values.quantity, 2);
  EXPECT_EQ(values.code, "BR0001");
  const std::string short_reach = sale + "\r\n";
  EXPECT_EQ(ReadPlainLine(short_reach.data(), short_reach.data() + short_reach.size(), values), 0u);
  const std::string lone_lf = sale + "\n" + padding;
  EXPECT_EQ(ReadPlainLine(lone_lf.data(), lone_lf.data() + lone_lf.size(), values), 0u);
  const std::string start = StartLine(6) + "\r\n" + padding;
  EXPECT_EQ(ReadPlainLine(start.data(), start.data() + start.size(), values), 0u);
}

}  // namespace
