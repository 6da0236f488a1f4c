// The stock counts taken in the fold's pass on the journal's bytes against the stock
// pass reader's own scan of the file, on the lines where the two ways could part: lines
// that start with a blank or a stray character, a CR inside a line, lone LFs, torn lines,
// codes of petty-cash lines, and lines the counter must leave to the reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/data/text_file.h"
#include "office/journal_fold.h"
#include "office/journal_reading/journal_readers.h"
#include "office/office_inputs.h"
#include "office/stock_ledger.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"

namespace {

using Counts = std::map<std::string, std::int64_t>;

// StockPassReader over the file, the fold's torn lines left out.
Counts CountsByReader(const std::vector<std::string>& codes, const std::vector<long>& torn) {
  Counts counts;
  for (const std::string& code : codes) counts[code] = 0;
  StockPassReader reader("RESULT.EVC");
  for (StockLine line; reader.Next(line);) {
    if (!line.counts || !counts.count(line.code)) continue;
    if (std::binary_search(torn.begin(), torn.end(), line.line_number)) continue;
    counts[line.code] += reader.ReadQuantity();
  }
  return counts;
}

struct CountCase {
  const char* name;
  std::string journal;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class StockCountPathsTest : public OfficeTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StockCountPathsTest, FoldPassCountsAsTheReaderDoes) {
  UseSalesPersons();
  std::vector<std::string> codes = {"BR0001", "MI0002", "PETTY ", " BR000", "23456 "};
  for (std::uint32_t n = 0; n < 10; ++n) codes.push_back(ShopFileGenerator::Code(n));
  std::string price_list;
  for (const std::string& code : codes) price_list += PriceLine(code, "1.00", "2.00", 1) + "\r\n";
  WriteFile("PRICELST.EVC", price_list);
  WriteFile("RESULT.EVC", GetParam().journal);
  office::ResetJournalTotals();
  const std::vector<long> torn = office::FoldJournalFile("RESULT.EVC");
  const Counts expected = CountsByReader(codes, torn);
  office::ResetJournalTotals();
  office::ReadOfficeInputs();
  const Counts got(office::StockInputs.run_quantity.begin(), office::StockInputs.run_quantity.end());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& c) { return c.second != 0; }));
}

const std::string kSale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);

INSTANTIATE_TEST_SUITE_P(
    Journals, StockCountPathsTest,
    ::testing::Values(
        CountCase{"PlainLines", JoinLines({StartLine(5), kSale, ItemLine('@', "BR0001", -1, -1.5, -2.95, -2.95, -2.95),
                                                   ItemLine('$', "PETTY ", 0, 0, 0, 0, -5), ItemLine('$', "BR0001", 0, 0, 0, 0, -5),
                                         // a petty-cash line never counts, whatever its quantity
                                         ItemLine('$', "BR0001", 5, 0, 0, 0, -5),
                                                   ItemLine('C', "MI0002", 4, 0.6, 0.89, 0.89, 3.56),
                                                   TotalLine(5.90, 0, 0, 0, 5.90)})},
        // A blank or a stray character first: the fold finds the kind further on, the
        // stock pass counts the line by its first character and a shifted code.
        CountCase{"LinesNotStartingWithTheirKind",
                  JoinLines({" " + kSale, "x" + kSale, "  " + kSale, "A BR0001\r        7 1 1 1 7",
                                     "A MI0002   \r   9"})},
        // A torn sale line counts neither in the fold nor in the stock.
        CountCase{"TornLines", JoinLines({kSale, kSale.substr(0, 14), kSale.substr(0, 30), kSale}) +
                                   kSale.substr(0, 20)},
        // A one-character line ended by a lone LF takes the next line's start as its
        // code: left to the reader.
        CountCase{"OneCharacterLineAndLoneLf", "A\n" + kSale + "\r\n" + "\n\r\n" + kSale + "\r\n"},
        // A line of digits is nothing to the fold, but the stock pass counts its code, and
        // a quantity missing on the line is read from the next: left to the reader.
        CountCase{"QuantityOnTheNextLine", "1123456 \r\n    12\r\n" + kSale + "\r\n"},
        CountCase{"Generated", GenerateShopFiles({200, 3000, 0, 11}).journal},
        // Start lines glued onto torn and whole lines, a mark with lines after it, and a
        // whole last line without its CR LF before the end-of-file mark.
        CountCase{"GluedStartLinesAndEndOfFileMark",
                  JoinLines({kSale.substr(0, 26) + StartLine(6), kSale + StartLine(7), kSale.substr(0, 67) + StartLine(8),
                             kSale, "\x1A", ItemLine('C', "MI0002", 4, 0.6, 0.89, 0.89, 3.56)}) +
                      kSale + "\x1A\r\n\x1A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The price list is read before the journal's pass now; its error still comes only
// when the journal reads, and a journal error comes first.
TEST_F(OfficeTest, JournalErrorsComeBeforePriceListErrors) {
  UseSalesPersons();
  const std::string bad_price_list = "BR0001Bread                          1,50 2.00 1\r\n";
  const std::string bad_journal = "A BR0001         2     1,50     2.95     2.95     5.90       14\xF7" "05\r\n";
  struct Case {
    std::string price_list, journal, file;
  } cases[] = {{bad_price_list, bad_journal, "RESULT.EVC"}, {bad_price_list, kSale + "\r\n", "PRICELST.EVC"}};
  for (const Case& c : cases) {
    WriteFile("PRICELST.EVC", c.price_list);
    WriteFile("RESULT.EVC", c.journal);
    office::ResetJournalTotals();
    try {
      office::ReadOfficeInputs();
      ADD_FAILURE() << "no error";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file, c.file);
    }
  }
  // The journal was folded before the price list's error.
  EXPECT_EQ(office::JournalTotals.ItemsSold, 2);
}

}  // namespace
