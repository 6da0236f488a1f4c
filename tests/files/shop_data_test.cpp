/*
 * Puts bytes into SHOPDATA.EVC, reads them through the whole-file reader or the office's
 * seven-line one, and checks the record, the typed errors and the text written back. Several tests
 * go in a circle, from bytes to ShopData to text and back through the reader, to show that saving
 * settles on one form. The last test works on the program-wide record instead of a local one and
 * resets it at its end.
 */
#include "common/data/shop_data.h"

#include <gtest/gtest.h>

#include "common/data/text_file.h"
#include "tests/files/fixture_files.h"
#include "tests/support/old_file_endings.h"
#include "tests/support/scripted_fixture.h"

namespace {

class ShopDataTest : public ScriptedTest {};

// Every line gets its CR LF, the last one too, so a test that wants an unfinished last line
// appends it to the result.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(ShopDataTest, ReadsTheFixtureAndWritesItBackNormalised) {
  WriteFile("SHOPDATA.EVC", FixtureBytes("shopdata_in.evc"));
  ShopData data = ReadShopData("SHOPDATA.EVC");

  struct Person {
    char key;
    const char* name;
  } persons[] = {{'A', "SMITH"}, {'B', "JOHNSON  "}, {'C', "MILLERSON"}, {'D', "LEE"}, {'E', "O'NEIL"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(data.SalesPersons[i].Key, persons[i].key);
    // Names are compared with their blanks: "JOHNSON  " keeps the two at its end, so trimming in
    // the reader would fail here.
    EXPECT_EQ(data.SalesPersons[i].Name, persons[i].name);
  }
  EXPECT_EQ(data.DrawerPort, "SERIAL1");
  EXPECT_EQ(data.CurrencySign, "$ ");
  EXPECT_EQ(data.FeedLines, 2);
  EXPECT_NEAR(data.TaxRate.Value(), 12.5L, 1e-12L);
  // The literal is split because E is a hex digit: written as one piece, "\x1bE" would be read as
  // a single, longer escape instead of ESC followed by the letter E.
  EXPECT_EQ(data.ReceiptTexts[0], "\x1b" "E  THE CORNER SHOP");
  EXPECT_EQ(data.ReceiptTexts[3], "");
  EXPECT_EQ(data.ReceiptTexts[17], "  \xb0 goodbye \xb0");

  EXPECT_EQ(FormatShopData(data), FixtureBytes("shopdata_out.evc"));
  ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", data));
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FixtureBytes("shopdata_out.evc"));
  // A written file reads back to the same values.
  EXPECT_EQ(FormatShopData(ReadShopData("SHOPDATA.EVC")), FixtureBytes("shopdata_out.evc"));
}

TEST_F(ShopDataTest, LineSevenReadAndWrittenBack) {
  struct Case {
    std::string line7, sign;
    int feed;
    long double rate;
    std::string written;
  } cases[] = {
      {"$ 2 12.5", "$ ", 2, 12.5L, "$    2   12.50"},
      {"DM0 16", "DM", 0, 16, "DM   0   16.00"},
      {"$  3   10", "$ ", 3, 10, "$    3   10.00"},
      {"$ 3 7.5", "$ ", 3, 7.5L, "$    3    7.50"},
      {"Fr-1 100", "Fr", -1, 100, "Fr   -1   100.00"},
      {"$\r\n3\r\n10", "$", 3, 10, "$   3   10.00"},  // the numbers may stand on later lines
      // More decimals are kept where two would change the rate.
      {"$ 2 8.875", "$ ", 2, 8.875L, "$    2   8.875"},
      {"$ 2 8.8750", "$ ", 2, 8.875L, "$    2   8.875"},
      {"$ 2 0.0625", "$ ", 2, 0.0625L, "$    2   0.0625"},
      {"$ 2 7.3", "$ ", 2, 7.3L, "$    2    7.30"},
  };
  for (const Case& c : cases) {
    WriteFile("SHOPDATA.EVC", Lines({"A", "B", "C", "D", "E", "SERIAL0"}) + c.line7 + "\r\n");
    ShopData data = ReadShopData("SHOPDATA.EVC");
    EXPECT_EQ(data.CurrencySign, c.sign) << c.line7;
    EXPECT_EQ(data.FeedLines, c.feed) << c.line7;
    // The expected rate goes through Money as well, so exact equality holds even for 7.3, which
    // has no exact binary value.
    EXPECT_EQ(data.TaxRate.Value(), Money(c.rate).Value()) << c.line7;
    std::string file = FormatShopData(data);
    EXPECT_EQ(file.substr(0, file.find("\r\n\r\n")), Lines({"A", "B", "C", "D", "E", "SERIAL0"}) + c.written)
        << c.line7;
  }
}

TEST_F(ShopDataTest, TheTaxRateReadsBackAsTheSameRateAfterEveryWriteBack) {
  // Two decimals would lose each of these rates: 0.001 or 1e-45 would be saved as 0.00, and 8.875
  // would be rounded.
  for (std::string rate : {"8.875", "12.3456789", "1.23456789012345678901", "0.001", "99999999.995", "1e-30", "1e-45"}) {
    WriteFile("SHOPDATA.EVC", Lines({"A", "B", "C", "D", "E", "SERIAL0", "$ 2 " + rate}));
    const ShopData read = ReadShopData("SHOPDATA.EVC");
    ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", read));
    const std::string first = ReadFile("SHOPDATA.EVC");
    const ShopData again = ReadShopData("SHOPDATA.EVC");
    // Compared with the first reading, not with the decimal text: a long rate such as
    // 1.23456789012345678901 may already be rounded when it is first read, and only that value has
    // to survive the saving.
    EXPECT_EQ(again.TaxRate.Value(), read.TaxRate.Value()) << rate << " written as " << first;
    EXPECT_EQ(FormatShopData(again), first) << rate;
  }
}

TEST_F(ShopDataTest, MissingLinesReadAsEmpty) {
  // Seven lines only: no receipt texts; an empty sales-person line gives the key 13.
  WriteFile("SHOPDATA.EVC", Lines({"ASMITH", "", "CMILLER", "D", "EX", "", "$ 1 0"}));
  ShopData data = ReadShopData("SHOPDATA.EVC");
  EXPECT_EQ(data.SalesPersons[1].Key, '\r');
  EXPECT_EQ(data.SalesPersons[1].Name, "");
  // The empty second line gave its CR away as the key, yet the third must still begin at its own
  // first byte: C is the key, MILLER the name.
  EXPECT_EQ(data.SalesPersons[2].Name, "MILLER");
  EXPECT_EQ(data.SalesPersons[3].Name, "");
  EXPECT_EQ(data.DrawerPort, "");
  for (const std::string& text : data.ReceiptTexts) EXPECT_EQ(text, "");
  // Written back and read again, the empty line keeps its place.
  ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", data));
  EXPECT_EQ(FormatShopData(ReadShopData("SHOPDATA.EVC")), FormatShopData(data));
}

TEST_F(ShopDataTest, AnUnreadableNumberOnLineSevenIsATypedError) {
  using Reason = DataFileError::Reason;
  struct Case {
    std::string bytes;
    long line;
    Reason reason;
  } cases[] = {
      {Lines({"A", "B", "C", "D", "E", "SERIAL0", "$ x 12.5"}), 7, Reason::kNotANumber},
      {Lines({"A", "B", "C", "D", "E", "SERIAL0", "$ 2 12,5"}), 7, Reason::kNotANumber},
      {Lines({"A", "B", "C", "D", "E", "SERIAL0", "$ 40000 10"}), 7, Reason::kOutOfRange},  // FeedLines is 16-bit
      {Lines({"A", "B", "C", "D", "E", "SERIAL0", "$ 2"}), 8, Reason::kNumberMissing},      // rate missing
      {Lines({"A", "B", "C"}), 4, Reason::kNumberMissing},                                  // the file ends early
  };
  for (const Case& c : cases) {
    WriteFile("SHOPDATA.EVC", c.bytes);
    // Both readers have the same signature, so each broken file goes through the two of them and
    // must give the same file name, line and reason.
    for (auto read : {&ReadShopData, &ReadOfficeShopDataLines}) {
      try {
        read("SHOPDATA.EVC");
        ADD_FAILURE() << c.bytes;
      } catch (const DataFileError& e) {
        EXPECT_EQ(e.file, "SHOPDATA.EVC");
        EXPECT_EQ(e.line, c.line) << c.bytes;
        EXPECT_EQ(e.reason, c.reason) << c.bytes;
      }
    }
  }
}

TEST_F(ShopDataTest, OfficeReadsOnlyTheFirstSevenLines) {
  WriteFile("SHOPDATA.EVC", Lines({"ASMITH", "BJONES", "C", "D", "E", "SERIAL2", "$ 3 15.00 9"}) + "\xff garbage");
  ShopData data = ReadOfficeShopDataLines("SHOPDATA.EVC");
  EXPECT_EQ(data.SalesPersons[1].Name, "JONES");
  EXPECT_EQ(data.DrawerPort, "SERIAL2");
  EXPECT_NEAR(data.TaxRate.Value(), 15, 1e-12L);
  EXPECT_EQ(data.ReceiptTexts[0], "");
}

TEST_F(ShopDataTest, AFileEndingAsOnOldSystemsReadsAsWithoutItsEnding) {
  // Seven lines, the office's part; the receipt texts follow the end.
  const std::string file = Lines({"ASMITH", "BJONES", "C", "D", "E", "SERIAL1", "$ 2 10"});
  WriteFile("SHOPDATA.EVC", file);
  const std::string as_written = FormatShopData(ReadShopData("SHOPDATA.EVC"));
  // The expected text has empty receipt texts, so a reader that ran past the old end would show it
  // by bringing "left behind" in as one of them.
  for (const OldFileEnding& ending : OldFileEndings(file, "left behind\r\n")) {
    WriteFile("SHOPDATA.EVC", ending.bytes);
    try {
      EXPECT_EQ(FormatShopData(ReadShopData("SHOPDATA.EVC")), as_written) << ending.name;
      const ShopData office = ReadOfficeShopDataLines("SHOPDATA.EVC");
      EXPECT_EQ(office.SalesPersons[1].Name, "JONES") << ending.name;
      EXPECT_EQ(office.TaxRate.Value(), Money(10).Value()) << ending.name;
    } catch (const DataFileError& e) {
      // Caught inside the loop, so that a failure names its ending and the remaining ones are
      // still tried.
      ADD_FAILURE() << ending.name << ": " << e.what();
    }
  }
}

TEST_F(ShopDataTest, LoadAndSaveUseTheProgramWideRecord) {
  WriteFile("SHOPDATA.EVC", FixtureBytes("shopdata_in.evc"));
  LoadShopData();
  EXPECT_EQ(TheShopData.SalesPersons[0].Name, "SMITH");
  EXPECT_NEAR(TaxRate.Value(), 12.5L, 1e-12L);  // the tax rules read the loaded rate
  ASSERT_TRUE(SaveShopData());
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FixtureBytes("shopdata_out.evc"));
  // The record outlives this test, so it goes back to its defaults for whatever runs later in the
  // same process.
  TheShopData = ShopData{};
}

}  // namespace
