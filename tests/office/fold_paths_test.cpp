// The fold on the journal's bytes, with its sums in doubles, against the fold of every
// line by the reader and FoldRecord: the same figures to the bit, the same torn lines and
// the same errors, on generated journals and on lines that need the slow paths.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/data/text_file.h"
#include "office/journal_fold.h"
#include "office/journal_record_fold.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"

namespace {

using office::JournalTotals;

// Every line by the reader, one at a time, up to the end-of-file mark (a ^Z with nothing
// but ^Z and line ends after it): a number missing before the line ends makes the line
// torn. A "* START" after a line's first character begins a start line glued on; the
// piece before it, like a last line without its line end, is torn unless it holds its
// last characters.
std::vector<long> FoldLineByLine(std::string bytes) {
  const std::size_t lines_end = bytes.find_last_not_of("\x1A\r\n");
  const std::size_t mark = bytes.find('\x1A', lines_end == std::string::npos ? 0 : lines_end + 1);
  if (mark != std::string::npos) bytes.resize(mark);
  std::vector<long> torn;
  long number = 1;
  for (std::size_t start = 0; start < bytes.size(); ++number) {
    const std::size_t lf = bytes.find('\n', start);
    std::string line = bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    start = lf == std::string::npos ? bytes.size() : lf + 1;
    bool is_torn = false;
    auto fold_unended = [&](const std::string& piece) {
      JournalFoldReader reader(TextReader::FromBytes(piece, "RESULT.EVC", number));
      JournalRecord record;
      try {
        if (!reader.Next(record)) return;
      } catch (const DataFileError&) {
        is_torn = true;
        return;
      }
      if (IsWholeRecord(record)) {
        office::FoldRecord(record);
      } else {
        is_torn = true;
      }
    };
    for (std::size_t glued; (glued = line.find("* START", 1)) != std::string::npos; line.erase(0, glued)) {
      fold_unended(line.substr(0, glued));
    }
    if (lf == std::string::npos) {
      fold_unended(line);
    } else {
      JournalFoldReader reader(TextReader::FromBytes(line, "RESULT.EVC", number));
      JournalRecord record;
      try {
        while (reader.Next(record)) office::FoldRecord(record);
      } catch (const DataFileError& e) {
        if (e.reason != DataFileError::Reason::kNumberMissing) throw;
        is_torn = true;
      }
    }
    if (is_torn) torn.push_back(number);
  }
  return torn;
}

std::string Bits(const Money& m) {
  const long double v = m.Value();
  char bytes[sizeof v] = {};
  std::memcpy(bytes, &v, 10);
  return std::string(bytes, 10);
}

// Every figure of the fold, money to the bit.
std::vector<std::string> Figures() {
  const auto& t = JournalTotals;
  std::vector<std::string> f = {std::to_string(t.ItemsSold), Bits(t.WholesaleCost), Bits(t.ListValue),
                                Bits(t.DiscListValue),        Bits(t.PettyCash),     Bits(t.CashTakings),
                                Bits(t.ChequeTakings),        Bits(t.CreditTakings), Bits(t.TotalTakings)};
  for (int k = 0; k < 5; ++k) {
    f.push_back(std::to_string(t.PersonItems[k]));
    f.push_back(Bits(t.PersonAmount[k]));
  }
  for (const std::string_view s : t.StartTexts) f.emplace_back(s);
  f.push_back(t.StartText);
  return f;
}

std::string GeneratedJournal(std::uint32_t seed, long lines) {
  GeneratedShopSizes sizes;
  sizes.journal_lines = lines;
  sizes.seed = seed;
  return GenerateShopFiles(sizes).journal;
}

const std::string kSale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);

// kSale with the bytes from position `at` replaced.
std::string SaleWith(std::size_t at, const std::string& bytes) {
  std::string line = kSale;
  line.replace(at, bytes.size(), bytes);
  return line;
}

struct PathCase {
  const char* name;
  std::string journal;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FoldPathsTest : public OfficeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FoldPathsTest, BytesAndReaderGiveTheSameFigures) {
  const PathCase& c = GetParam();
  UseSalesPersons("ABCAE");  // two persons share the key A
  office::ResetJournalTotals();
  const std::vector<long> expected_torn = FoldLineByLine(c.journal);
  const std::vector<std::string> expected = Figures();
  office::ResetJournalTotals();
  WriteFile("RESULT.EVC", c.journal);
  EXPECT_EQ(office::FoldJournalFile("RESULT.EVC"), expected_torn);
  EXPECT_EQ(Figures(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, FoldPathsTest,
    ::testing::Values(
        PathCase{"Generated1", GeneratedJournal(1, 20000)}, PathCase{"Generated2", GeneratedJournal(2, 20000)},
        // Sums that grow until their last bits fall off, and amounts of every size.
        PathCase{"LargeAndSmallAmounts",
                 JoinLines({ItemLine('A', "BR0001", 999, 4999999.99L, 9999999.99L, 9999999.99L, 9989999990.01L),
                                    ItemLine('B', "BR0001", 3, 0.01L, 0.03L, 0.03L, 0.09L),
                                    TotalLine(549755813888.50L, 0.01L, 0, 0, 549755813888.51L),
                                    TotalLine(0.05L, 1099511627776.50L, 0.01L, 0, 0.05L),
                                    ItemLine('C', "BR0001", 9000, 1.10L, 1.10L, 1.10L, 9900.00L),
                                    ItemLine('@', "BR0001", -9000, -1.10L, -1.10L, -1.10L, -9900.00L)}) +
                     GeneratedJournal(3, 3000)},
        // Numbers the byte reading leaves to the reader: exponents, long digit strings,
        // a value beyond a double, which keeps the sums in Money from there on.
        PathCase{"NumbersForTheReader",
                 GeneratedJournal(4, 500) +
                     "A BR0001         2    1.5e0   2.95E+0     2.95   590e-2       14\xF7" "05\r\n"
                     "B BR0001  +0000003 0.100000000000000000001 2.95 2.95 8.85 14\xF7" "05\r\n"
                     "# Total* 5.90 0.00 0.00 0.00 12345678901234567890.25 5.90 0.00 \r\n" +
                     GeneratedJournal(5, 500) + "# Total* 1e400 0.00 0.00 0.00 1e400 0.00 0.00 \r\n" +
                     GeneratedJournal(6, 500)},
        // Lines that almost stand in their columns: a tab in a field or after the amount,
        // a CR inside the code (the reader's code stops there and every number shifts),
        // a sign, leading zeros, a negative zero, a quantity that fills its field.
        PathCase{"AlmostInColumns",
                 JoinLines({SaleWith(15, "\t"), SaleWith(60, "\t"), SaleWith(4, "\r"), SaleWith(23, "+2.95"),
                            SaleWith(22, "001.50"), SaleWith(33, "-0.00"), SaleWith(9, "123456789"),
                            SaleWith(20, "12345.678"), SaleWith(49, "12345678.90"), kSale})},
        // Lines read straight from the file's bytes when they stand in their columns, and
        // their near misses, each with a whole line behind it: signs in each place, a
        // point or a blank inside a number, a LF inside the code, a line end of a lone LF,
        // a "*" behind the fields, a total line with signs and the widest amounts.
        PathCase{"PlainLinesAndNearMisses",
                 JoinLines({ItemLine('@', "BR0001", -3, -1.50, -2.95, -2.95, -8.85), SaleWith(16, "-2"),
                            SaleWith(22, "1 1.50"), SaleWith(34, "295."), SaleWith(24, "-.50"), SaleWith(3, "\n"), SaleWith(64, "*"),
                            SaleWith(61, "* START"), SaleWith(10, "12345678"), TotalLine(-5.90, 0, -0.05L, 0, -5.95L),
                            TotalLine(999999.99L, 0, 0, 0, 99999999.99L),
                            kSale}) +
                     kSale + "\n" + kSale + "\r\n" + kSale + "\r\n" + kSale},
        // Torn lines, stray characters, a CR inside a line, lines of a lone LF, and a
        // last line cut off by the end of the file.
        PathCase{"TornAndStrayLines",
                 JoinLines({kSale, kSale.substr(0, 30), "  x9 " + kSale, "", "lower case 12 words",
                                    "# Total*      5.90      0.00", "A BR0001\r  3 1.00 2.00 2.00 6.00",
                                    StartLine(6), "*"}) +
                     "\n\n" + kSale + "\n" + kSale.substr(0, 52)},
        // Start lines glued onto torn lines: cut in a number, in the time, after a whole
        // line, behind stray characters, behind a torn start line, twice on one line; a
        // whole total line without its final blank; a last line that lacks only its CR LF.
        PathCase{"GluedStartLines",
                 GeneratedJournal(10, 300) +
                     JoinLines({kSale.substr(0, 26) + StartLine(6), kSale.substr(0, 67) + StartLine(7),
                                kSale + StartLine(8), "xx" + StartLine(9), StartLine(5).substr(0, 20) + StartLine(10),
                                kSale.substr(0, 40) + StartLine(11).substr(0, 15) + StartLine(12),
                                TotalLine(5.90, 0, 0, 0, 5.90) + StartLine(13), StartLine(14) + StartLine(15)}) +
                     GeneratedJournal(11, 300) + kSale},
        // End-of-file marks: after the last line's CR LF with empty lines and more marks,
        // and a mark with lines after it, which counts as a stray character.
        PathCase{"EndOfFileMarks", JoinLines({kSale, "\x1A", kSale}) + GeneratedJournal(12, 300) +
                                       kSale.substr(0, 60) + "\x1A\r\n\r\n\x1A\x1A"},
        PathCase{"EndOfFileMarkAfterAWholeLastLine", GeneratedJournal(13, 300) + kSale + "\x1A"},
        PathCase{"LastLineGluedAndCut", GeneratedJournal(14, 300) + kSale.substr(0, 30) + StartLine(6).substr(0, 31)}),
    [](const auto& info) { return std::string(info.param.name); });

// Near misses of the plain lines that no reading takes as a number: the fold stops on
// them with the reader's own error.
TEST_F(OfficeTest, NearMissesOfPlainLinesStopWithTheReadersError) {
  UseSalesPersons();
  for (const std::string& bad : {SaleWith(15, "- 2"), SaleWith(16, "2-"), SaleWith(22, "--1.50"), SaleWith(15, "2.0")}) {
    const std::string journal = GeneratedJournal(15, 50) + JoinLines({bad, kSale, kSale});
    std::string expected = "no error", got = "no error";
    try {
      FoldLineByLine(journal);
    } catch (const DataFileError& e) {
      expected = e.what();
    }
    WriteFile("RESULT.EVC", journal);
    try {
      office::FoldJournalFile("RESULT.EVC");
    } catch (const DataFileError& e) {
      got = e.what();
    }
    EXPECT_NE(expected, "no error") << bad;
    EXPECT_EQ(got, expected) << bad;
  }
}

TEST_F(OfficeTest, AnUnreadableNumberAmongPlainLinesNamesItsLine) {
  UseSalesPersons();
  WriteFile("RESULT.EVC", GeneratedJournal(8, 1000) +
                              "A BR0001         2     1.50     2.95     2.95     5,90       14\xF7" "05\r\n" +
                              GeneratedJournal(9, 10));
  try {
    office::FoldJournalFile("RESULT.EVC");
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file, "RESULT.EVC");
    EXPECT_EQ(e.line, 1001);
    EXPECT_NE(e.what_failed.find("5,90"), std::string::npos);
  }
}

}  // namespace
