// The office's price-list reading on the file's bytes against the text-file reader's
// reading of the same file: the same entries to the bit, or the same error with its
// reason, line and words; on hand-made lines where the two could part and on random
// edits of a small list.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/data/text_file.h"
#include "office/stock_inputs.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/office_test_fixture.h"
#include "tests/office/price_list_reading.h"

namespace {

class PriceListReadTest : public OfficeTest {
 protected:
  void ExpectSameReading(const std::string& bytes) {
    WriteFile("PRICELST.EVC", bytes);
    ASSERT_EQ(PriceListReading(office::ReadOfficePriceList, "PRICELST.EVC"),
              PriceListReading(office::ReadOfficePriceListByReader, "PRICELST.EVC"))
        << testing::PrintToString(bytes);
  }
};

TEST_F(PriceListReadTest, LinesWhereTheWaysCouldPart) {
  const std::string good = PriceLine("BR0001", "1.50", "2.95", 12);
  const std::string lines[] = {
      good,
      PriceLine("BR0001", "-1.5", "+2.95", -32768),          // signs
      PriceLine("BR0001", "1e2", ".5", 0),                   // an exponent, no whole part
      PriceLine("BR0001", "5.", "0.125", 7),                 // no decimals, a tie in cents
      PriceLine("BR0001", "12345678901234567890.5", "1e-400", 1),  // for the library alone
      PriceLine("BR0001", "0,50", "2.95", 1),                // no number
      PriceLine("BR0001", "1.50", "2.95", 0) + "2147483648",  // trailing beyond 32 bits
      "BR0001Article                        1.50 2.95",      // the trailing number missing
      "BR0001Article                        1.50",           // the sales price missing
      "BR0001",                                              // all numbers missing
      "",                                                    // an empty line
      "BR",                                                  // a short code
      "BR0001Art\ricle                       1.50 2.95 1",   // a CR ends the fields
      "BR0001Article                        1.50\r2.95 1",   // and a number
      "BR0001Article                       \t1.50\t2.95\t1\tmore",  // tabs, text after
      "BR0001Article                        1.50 2.95 1 \r",
      std::string("BR\0001Article\0                      1.50 2.95 1", 45),  // NUL bytes
      "BR0001Article that runs into its price1.50 2.95 1",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line));
    ExpectSameReading(line + "\r\n");
    ExpectSameReading(good + "\r\n" + line + "\r\n" + good + "\r\n");
    ExpectSameReading(good + "\r\n" + line);  // the last line without its line end
    ExpectSameReading(good + "\n" + line + "\n" + good);
  }
  // The ends of the file: a ^Z, closing empty lines, nothing at all.
  const std::string ends[] = {"",
                              "\r\n",
                              "\r\n\r\n\r\n",
                              good + "\r\n\r\n\r\n",
                              good + "\r\n\r\n" + good + "\r\n",
                              good + "\r\n\x1a" + "garbage\r\n",
                              good + "\x1a",
                              "\x1a" + good,
                              good + "\r\r",
                              good + "\r\n\r",
                              good + "\n\n"};
  for (const std::string& bytes : ends) ExpectSameReading(bytes);
}

TEST_F(PriceListReadTest, GeneratedListsAndRandomEdits) {
  for (std::uint32_t seed : {1u, 2u}) ExpectSameReading(GenerateShopFiles({3000, 0, 0, seed}).price_list);
  const std::string small = GenerateShopFiles({6, 0, 0, 5}).price_list;
  const char kBytes[] = " \t\r\n\x1a" "0123456789.-+eE,A";
  std::mt19937_64 random(2024);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = small;
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      const std::size_t at = random() % (bytes.size() + 1);
      const char c = kBytes[random() % (sizeof kBytes - 1)];
      switch (random() % 3) {
        case 0: bytes.insert(at, 1, c); break;
        case 1: if (at < bytes.size()) bytes.erase(at, 1); break;
        default: if (at < bytes.size()) bytes[at] = c; break;
      }
    }
    ExpectSameReading(bytes);
  }
}

TEST_F(PriceListReadTest, AListThatCannotBeOpenedSaysSo) {
  ExpectSameReading("");  // the file is there
  std::remove("PRICELST.EVC");
  EXPECT_EQ(PriceListReading(office::ReadOfficePriceList, "PRICELST.EVC"),
            PriceListReading(office::ReadOfficePriceListByReader, "PRICELST.EVC"));
  EXPECT_NE(PriceListReading(office::ReadOfficePriceList, "PRICELST.EVC").find("cannot be opened"), std::string::npos);
}

}  // namespace
