/*
 * Writes small RESULT.EVC journals and reads them back line by line through the two readers.
 * JournalFoldReader turns lines into full records and throws DataFileError where a number cannot
 * be read. StockPassReader hands out lines with a flag saying whether they count towards stock,
 * and gives the quantity through a separate call. The tests pin down which lines each reader
 * yields, how line numbers run, and where the journal ends.
 */
#include "office/journal_reading/journal_readers.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/files/fixture_files.h"
#include "tests/support/scripted_fixture.h"

namespace {

class JournalReadersTest : public ScriptedTest {};

using Kind = JournalRecordKind;

TEST_F(JournalReadersTest, FoldReaderYieldsEveryLineOfTheFixture) {
  WriteFile("RESULT.EVC", FixtureBytes("journal.evc"));
  JournalFoldReader reader("RESULT.EVC");
  ASSERT_TRUE(reader.IsOpen());
  std::vector<JournalRecord> records;
  for (JournalRecord r; reader.Next(r);) records.push_back(r);
  ASSERT_EQ(records.size(), 9u);

  EXPECT_EQ(records[0].kind, Kind::kStart);
  // The start text is what follows "* START ", with its leading blanks kept.
  EXPECT_EQ(records[0].start_text, "  5 Jan 94           9.07");
  struct Item {
    int index;
    char kind;
    const char* code;
    long quantity;
    long double wholesale, sales, unit, amount;
  } items[] = {
      {1, 'A', "BR0001", 2, 1.50L, 2.95L, 2.95L, 5.90L},
      {2, '@', "BR0001", -1, -1.50L, -2.95L, -2.95L, -2.95L},
      {4, '$', "PETTY ", 0, 0, 0, 0, -12.50L},
      {7, 'Z', "ZZ9999", 999, 100, 9999999.99L, 9999999.99L, 9999999.99L},
  };
  for (const Item& it : items) {
    const JournalRecord& r = records[it.index];
    EXPECT_EQ(r.kind, Kind::kItem);
    EXPECT_EQ(r.kind_char, it.kind);
    EXPECT_EQ(r.line_number, it.index + 1);
    EXPECT_EQ(r.code, it.code);
    EXPECT_EQ(r.quantity, it.quantity);
    // The expected figure goes through Money too, so both sides are compared in the form Money
    // holds.
    EXPECT_EQ(r.wholesale.Value(), Money(it.wholesale).Value());
    EXPECT_EQ(r.sales.Value(), Money(it.sales).Value());
    EXPECT_EQ(r.unit.Value(), Money(it.unit).Value());
    EXPECT_EQ(r.amount.Value(), Money(it.amount).Value());
  }
  const JournalRecord& wide = records[8];
  EXPECT_EQ(wide.kind, Kind::kTotal);
  const long double totals[] = {10000000.00L, -0.05L, 0, 1234567.89L, 99999999.99L, 10000000.00L, 12345678.90L};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(wide.totals[i].Value(), Money(totals[i]).Value()) << i;
}

TEST_F(JournalReadersTest, FoldPassesOverCharactersThatStartNoLine) {
  WriteFile("RESULT.EVC",
            "\r\n"
            "   lower-case text, 123 -4\r\n"
            "1 BR0001 is a digit key: its B starts a line\r\n"  // its B starts an item line with no quantity
            "  A X00001         3      2.00      5.00      4.50       13.50       10\xF7" "00\r\n"
            "# Total*     13.50      0.00      0.00      0.00       13.50       13.50    0.00 \r\n");
  JournalFoldReader reader("RESULT.EVC");
  JournalRecord r;
  EXPECT_THROW(reader.Next(r), DataFileError);
  ASSERT_TRUE(reader.Next(r));
  EXPECT_EQ(r.kind_char, 'A');
  EXPECT_EQ(r.line_number, 4);
  EXPECT_EQ(r.code, "X00001");
  EXPECT_EQ(r.quantity, 3);
  EXPECT_EQ(r.amount.Value(), Money(13.50L).Value());
  ASSERT_TRUE(reader.Next(r));
  EXPECT_EQ(r.kind, Kind::kTotal);
  EXPECT_EQ(r.totals[4].Value(), Money(13.50L).Value());
  EXPECT_FALSE(reader.Next(r));
}

TEST_F(JournalReadersTest, AnUnreadableNumberNamesItsLineAndReadingGoesOn) {
  WriteFile("RESULT.EVC",
            "A BR0001         2      1,50      2.95      2.95        5.90       14\xF7" "05\r\n"
            "# Total*      5.90      0.00      0.00      0.00        5.90        5.90    0.00 \r\n"
            "A BR0001         1");  // cut off by a power failure
  JournalFoldReader reader("RESULT.EVC");
  JournalRecord r;
  try {
    reader.Next(r);
    // Reached only if Next accepted "1,50" without throwing.
    ADD_FAILURE();
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file, "RESULT.EVC");
    EXPECT_EQ(e.line, 1);
  }
  ASSERT_TRUE(reader.Next(r));
  EXPECT_EQ(r.kind, Kind::kTotal);
  EXPECT_THROW(reader.Next(r), DataFileError);
  EXPECT_FALSE(reader.Next(r));
}

TEST_F(JournalReadersTest, OneStockPassCountsEveryCodeOfAnArticleLine) {
  WriteFile("RESULT.EVC", FixtureBytes("journal.evc") +
                              "B BR0001         3      1.50      2.95      2.95        8.85       15\xF7" "00\r\n"
                              "\r\n"
                              "$ BR0001         0      0.00      0.00      0.00       -1.00       15\xF7" "00\r\n"
                              "C MI0002         4      0.60      0.89      0.89        3.56       15\xF7" "01\r\n");
  StockPassReader reader("RESULT.EVC");
  ASSERT_TRUE(reader.IsOpen());
  std::map<std::string, long> sold;
  std::string kinds;
  for (StockLine line; reader.Next(line);) {
    kinds += line.counts ? line.kind : '-';
    // ReadQuantity takes no argument and works on the line just handed out, so it has to come
    // before the next call of Next.
    if (line.counts) sold[line.code] += reader.ReadQuantity();
  }
  // Start, totals, petty cash and the empty line count for nothing; returns subtract.
  EXPECT_EQ(kinds, "-A@----Z-B--C");
  EXPECT_EQ(sold, (std::map<std::string, long>{{"BR0001", 2 - 1 + 3}, {"MI0002", 4}, {"ZZ9999", 999}}));
}

// What follows the end-of-file mark is no line of the journal; a mark with lines after it
// is a stray character.
TEST_F(JournalReadersTest, ReadersByNameStopAtTheEndOfFileMark) {
  const std::string start = "* START  5 Jan 94           9.07";
  const std::string sale = "A BR0001         2      1.50      2.95      2.95        5.90       14\xF7" "05";
  // The first mark has the start line after it, so it is stray. The second, right after the start
  // line, is followed only by line ends and another mark, so the journal ends there. The fold
  // reader passes over the stray mark, while the stock reader yields it as a line of kind 0x1A.
  WriteFile("RESULT.EVC", sale + "\r\n\x1A\r\n" + start + "\x1A\r\n\r\n\x1A");
  JournalFoldReader fold("RESULT.EVC");
  JournalRecord r;
  ASSERT_TRUE(fold.Next(r));
  EXPECT_EQ(r.rest, "       14\xF7" "05");
  ASSERT_TRUE(fold.Next(r));
  EXPECT_EQ(r.start_text, start.substr(8));
  EXPECT_FALSE(fold.Next(r));

  StockPassReader stock("RESULT.EVC");
  std::string kinds;
  for (StockLine line; stock.Next(line);) kinds += line.kind;
  EXPECT_EQ(kinds, "A\x1A*");
}

TEST_F(JournalReadersTest, ReadersOfAMissingJournalAreNotOpen) {
  JournalRecord r;
  JournalFoldReader fold("RESULT.EVC");
  EXPECT_FALSE(fold.IsOpen());
  // Next on a journal that is not there returns false rather than throwing, so a read loop simply
  // does not run.
  EXPECT_FALSE(fold.Next(r));
  StockPassReader stock("RESULT.EVC");
  EXPECT_FALSE(stock.IsOpen());
}

}  // namespace
