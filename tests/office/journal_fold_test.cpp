// The fold of the journal: recognition of the lines by their first character, every sum
// and derived figure, torn lines and unreadable numbers.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/data/text_file.h"
#include "office/journal_fold.h"
#include "office/journal_line_fold.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"

namespace {

using office::JournalTotals;

// The figures in one line, so a case states all of them at once.
std::string Summary() {
  const auto& t = JournalTotals;
  std::string s = "items " + std::to_string(t.ItemsSold) + " cost " + MoneyText(t.WholesaleCost) +
                  " list " + MoneyText(t.ListValue) + " disc " + MoneyText(t.DiscListValue) +
                  " cash " + MoneyText(t.CashTakings) + " cheque " + MoneyText(t.ChequeTakings) +
                  " credit " + MoneyText(t.CreditTakings) + " total " + MoneyText(t.TotalTakings) +
                  " petty " + MoneyText(t.PettyCash) + " tax " + MoneyText(t.TaxOnTakings) +
                  " balance " + MoneyText(t.Balance) + " |";
  for (int k = 0; k < 5; ++k) {
    s += " " + std::to_string(t.PersonItems[k]) + "/" + MoneyText(t.PersonAmount[k]);
  }
  return s;
}

struct FoldCase {
  const char* name;
  const char* keys;
  long double tax_rate;
  std::vector<std::string> journal;
  const char* expected;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class JournalFoldTest : public OfficeTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(JournalFoldTest, FoldsEveryFigure) {
  const FoldCase& c = GetParam();
  UseSalesPersons(c.keys);
  TaxRate = c.tax_rate;
  WriteFile("RESULT.EVC", Lines(c.journal));
  EXPECT_TRUE(office::FoldJournalFile("RESULT.EVC").empty());
  office::DeriveTotals();
  EXPECT_EQ(Summary(), c.expected);
}

const char* const kZero =
    "items 0 cost 0.00 list 0.00 disc 0.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 petty 0.00 "
    "tax 0.00 balance 0.00 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00";

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalFoldTest,
    ::testing::Values(
        FoldCase{"EmptyJournal", "ABCDE", 10, {}, kZero},
        FoldCase{"SaleOfTheSecondPerson", "BACDE", 0, {ItemLine('A', "BR0001", 3, 2.00, 5.00, 4.50, 13.50)},
                 "items 3 cost 6.00 list 15.00 disc 13.50 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 0/0.00 3/13.50 0/0.00 0/0.00 0/0.00"},
        FoldCase{"ReturnLowersTheSumsAndCreditsNobody", "ABCDE", 0,
                 {ItemLine('@', "BR0001", -2, -3.00, -4.00, -4.00, -8.00)},
                 "items -2 cost -6.00 list -8.00 disc -8.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00"},
        FoldCase{"PettyCashAndBalance", "ABCDE", 0,
                 {ItemLine('$', "PETTY ", 0, 0, 0, 0, -5.00), ItemLine('$', "PETTY ", 0, 0, 0, 0, -2.50),
                  TotalLine(0, 0, 0, 0, 0), TotalLine(60.00, 30.00, 10.00, 0, 100.00)},
                 "items 0 cost 0.00 list 0.00 disc 0.00 cash 60.00 cheque 30.00 credit 10.00 total 100.00 "
                 "petty 7.50 tax 0.00 balance 92.50 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00"},
        FoldCase{"TaxContainedInTheTakings", "ABCDE", 10, {TotalLine(110.00, 0, 0, 10.00, 110.00)},
                 "items 0 cost 0.00 list 0.00 disc 0.00 cash 110.00 cheque 0.00 credit 0.00 total 110.00 "
                 "petty 0.00 tax 10.00 balance 110.00 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00"},
        FoldCase{"TwoPersonsWithOneKeyAreBothCredited", "AABCD", 0,
                 {ItemLine('A', "BR0001", 2, 1.00, 2.00, 2.00, 4.00), ItemLine('B', "BR0001", 1, 1.00, 2.00, 2.00, 2.00)},
                 "items 3 cost 3.00 list 6.00 disc 6.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 2/4.00 2/4.00 1/2.00 0/0.00 0/0.00"},
        FoldCase{"KeyOfNobodyCountsOnlyInTheDaySums", "ABCDE", 0, {ItemLine('Z', "BR0001", 1, 1.00, 2.00, 2.00, 2.00)},
                 "items 1 cost 1.00 list 2.00 disc 2.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00"},
        // A digit key is no line start: its characters are examined one by one, and the
        // digits and prices mean nothing to the fold.
        FoldCase{"DigitKeyIsNoSaleLine", "1BCDE", 0, {ItemLine('1', "123456", 4, 1.00, 2.00, 2.00, 8.00)}, kZero},
        // A capital letter met on a line of stray characters starts a line from there on.
        FoldCase{"StrayCharactersBeforeAKind", "ABCDE", 0,
                 {"  x9 " + ItemLine('B', "BR0001", 1, 1.00, 2.00, 2.00, 2.00), "", "lower case 12 words"},
                 "items 1 cost 1.00 list 2.00 disc 2.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 0/0.00 1/2.00 0/0.00 0/0.00 0/0.00"},
        // No takings: the balance is the negated petty cash.
        FoldCase{"NoTotalLines", "ABCDE", 10, {ItemLine('$', "PETTY ", 0, 0, 0, 0, -12.50)},
                 "items 0 cost 0.00 list 0.00 disc 0.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 12.50 tax 0.00 balance -12.50 | 0/0.00 0/0.00 0/0.00 0/0.00 0/0.00"},
        // Sums beyond 16 bits are plain figures, not wrapped ones.
        FoldCase{"ItemCountsBeyondSixteenBits", "ABCDE", 0,
                 {ItemLine('A', "BR0001", 30000, 0.01, 0.01, 0.01, 300.00),
                  ItemLine('A', "BR0001", 30000, 0.01, 0.01, 0.01, 300.00)},
                 "items 60000 cost 600.00 list 600.00 disc 600.00 cash 0.00 cheque 0.00 credit 0.00 total 0.00 "
                 "petty 0.00 tax 0.00 balance 0.00 | 60000/600.00 0/0.00 0/0.00 0/0.00 0/0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeTest, StartLinesGiveHeadersAndTheLastStartText) {
  UseSalesPersons();
  WriteFile("RESULT.EVC", Lines({StartLine(4), ItemLine('A', "BR0001", 1, 1, 2, 2, 2), StartLine(5)}));
  office::FoldJournalFile("RESULT.EVC");
  EXPECT_EQ(JournalTotals.StartTexts.ToVector(),
            (std::vector<std::string>{"  4 Jan 94           8.30", "  5 Jan 94           8.30"}));
  EXPECT_EQ(JournalTotals.StartText, "  5 Jan 94           8.30");
}

TEST_F(OfficeTest, LinesCutShortArePassedOverAndCounted) {
  UseSalesPersons();
  const std::string sale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);
  WriteFile("RESULT.EVC", Lines({sale, sale.substr(0, 30), TotalLine(5.90, 0, 0, 0, 5.90),
                                 "# Total*      5.90      0.00", sale}) +
                              sale.substr(0, 52));
  EXPECT_EQ(office::FoldJournalFile("RESULT.EVC"), (std::vector<long>{2, 4, 6}));
  EXPECT_EQ(JournalTotals.TornLines, 3);
  // The sound lines around the torn ones are all folded.
  EXPECT_EQ(JournalTotals.ItemsSold, 4);
  EXPECT_EQ(MoneyText(JournalTotals.CashTakings), "5.90");
}

struct ShapeCase {
  const char* name;
  std::string journal;
  std::vector<long> torn;
  long items;
  std::vector<int> start_days;
};

// Journals as older counters and editors leave them.
TEST_F(OfficeTest, JournalsAsTheyArrive) {
  UseSalesPersons();
  const std::string sale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);
  const std::string total = TotalLine(5.90, 0, 0, 0, 5.90);
  const ShapeCase cases[] = {
      // A start line glued onto a torn line: the torn record is passed over, the start
      // line folded.
      {"start glued into a number", Lines({sale, sale.substr(0, 26) + StartLine(6), sale}), {2}, 4, {6}},
      {"start glued into the time", Lines({sale.substr(0, 67) + StartLine(6)}), {1}, 0, {6}},
      {"start glued onto a torn start", Lines({StartLine(5).substr(0, 20) + StartLine(6)}), {1}, 0, {6}},
      {"start glued onto a whole line", Lines({sale + StartLine(6)}), {}, 2, {6}},
      {"start glued on the last line", sale.substr(0, 26) + StartLine(6), {1}, 0, {6}},
      // A last line without its CR LF.
      {"whole last item line", Lines({sale}) + sale, {}, 4, {}},
      {"whole last start line", Lines({sale}) + StartLine(6), {}, 2, {6}},
      {"last item line cut in its minutes", Lines({sale}) + sale.substr(0, 71), {2}, 2, {}},
      {"last total line without its final blank", Lines({sale}) + total.substr(0, total.size() - 1), {2}, 2, {}},
      {"last start line cut in its minutes", StartLine(6).substr(0, 32), {1}, 0, {}},
      // The end-of-file mark, with empty lines and more marks after it.
      {"mark after the last line end", Lines({sale}) + "\x1A", {}, 2, {}},
      {"mark right after the last line", sale + "\x1A", {}, 2, {}},
      {"mark, empty lines and marks", Lines({sale}) + "\x1A\r\n\r\n\x1A", {}, 2, {}},
      {"mark after a torn line", Lines({sale}) + sale.substr(0, 30) + "\x1A", {2}, 2, {}},
      // Lines after a mark, as a counter appending behind one left them, all count.
      {"lines after a mark", Lines({sale, "\x1A", StartLine(6), sale}), {}, 4, {6}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    office::ResetJournalTotals();
    WriteFile("RESULT.EVC", c.journal);
    EXPECT_EQ(office::FoldJournalFile("RESULT.EVC"), c.torn);
    EXPECT_EQ(JournalTotals.ItemsSold, c.items);
    std::vector<std::string> starts;
    for (int day : c.start_days) starts.push_back(StartLine(day).substr(8));
    EXPECT_EQ(JournalTotals.StartTexts.ToVector(), starts);
  }
}

// A journal that opens but cannot be read is no empty journal.
TEST_F(OfficeTest, AJournalThatCannotBeReadStopsTheFold) {
  std::filesystem::create_directory("RESULT.EVC");
  try {
    office::FoldJournalFile("RESULT.EVC");
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file, "RESULT.EVC");
    EXPECT_EQ(e.reason, DataFileError::Reason::kCannotRead);
    EXPECT_EQ(e.what_failed, "the file cannot be read: Is a directory");
  }
}

TEST_F(OfficeTest, UnreadableNumberNamesTheFileAndLine) {
  UseSalesPersons();
  WriteFile("RESULT.EVC", Lines({StartLine(5), ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90),
                                 "A BR0001         2     1,50     2.95     2.95       5.90       14\xF7" "05"}));
  try {
    office::FoldJournalFile("RESULT.EVC");
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file, "RESULT.EVC");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.reason, DataFileError::Reason::kNotANumber);
  }
}

// The fold counts a line as cut short by the error's reason alone, so a reworded
// message cannot move a line between the torn count and a stop.
TEST(CutShortLine, IsToldByTheReasonNotByTheText) {
  using Reason = DataFileError::Reason;
  struct Case {
    Reason reason;
    const char* text;
    bool cut_short;
  } cases[] = {
      {Reason::kNumberMissing, "the line ends early", true},
      {Reason::kNumberMissing, "", true},
      {Reason::kNotANumber, "a number is missing", false},
      {Reason::kOutOfRange, "missing", false},
      {Reason::kCannotRead, "the rest is missing", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(office::IsCutShort(DataFileError("RESULT.EVC", 2, c.reason, c.text)), c.cut_short) << c.text;
  }
}

}  // namespace
