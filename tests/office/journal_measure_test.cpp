// The journal's measure for FOLDED.EVC taken on the fold's own pass: the same length,
// lines and checksum as the whole file measured at once, and the same answer to whether
// the journal still begins with what was folded, however the bytes come in pieces.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "office/folded_record.h"
#include "office/journal_fold.h"
#include "office/journal_measure.h"
#include "tests/office/generated_shop_files.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"

namespace {

const std::string kSale = ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90);

// Long enough for the fold to take it in several pieces, lines running across the joins.
std::string LongJournal() {
  GeneratedShopSizes sizes;
  sizes.journal_lines = 12000;
  return GenerateShopFiles(sizes).journal;
}

office::FoldedJournal Record(const std::string& journal, long long length, bool right_checksum) {
  office::FoldedJournal record = office::MeasureJournal(journal.substr(0, static_cast<std::size_t>(length)));
  record.length = length;
  if (!right_checksum) record.checksum ^= 1;
  record.day = 4;
  record.month = 1;
  record.year = 1994;
  return record;
}

void ExpectSameMeasure(const office::FoldedJournal& got, const office::FoldedJournal& expected) {
  EXPECT_EQ(got.length, expected.length);
  EXPECT_EQ(got.lines, expected.lines);
  EXPECT_EQ(got.checksum, expected.checksum);
}

struct MeasureCase {
  const char* name;
  std::string journal;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class FoldMeasureTest : public OfficeTest, public ::testing::WithParamInterface<MeasureCase> {};

// The fold stops at an end-of-file mark; the measure still takes every byte after it.
TEST_P(FoldMeasureTest, MeasuresTheWholeFileAsMeasuredAtOnce) {
  const std::string& journal = GetParam().journal;
  WriteFile("RESULT.EVC", journal);
  office::JournalMeasure measure;
  office::FoldJournalFile("RESULT.EVC", nullptr, &measure);
  ExpectSameMeasure(measure.Measured(), office::MeasureJournal(journal));
}

INSTANTIATE_TEST_SUITE_P(
    Journals, FoldMeasureTest,
    ::testing::Values(MeasureCase{"Empty", ""}, MeasureCase{"OneLine", kSale + "\r\n"},
                      MeasureCase{"LastLineCutShort", kSale + "\r\n" + kSale.substr(0, 20)},
                      MeasureCase{"EmptyLinesAfterTheMark", kSale + "\r\n\x1A\r\n\n\x1A\r\n"},
                      MeasureCase{"LinesAfterAMarkCount", kSale + "\r\n\x1A" + kSale + "\r\n"},
                      MeasureCase{"ManyPieces", LongJournal()},
                      MeasureCase{"ManyPiecesCutShortAndMarked", LongJournal() + kSale.substr(0, 9) + "\x1A\r\n"},
                      MeasureCase{"ATailAfterTheMarkOfManyPieces", kSale + "\r\n\x1A" + std::string(700000, '\n')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeTest, TellsWhetherTheJournalBeginsWithTheFoldedBytesInTheSamePass) {
  const std::string journal = LongJournal();
  const auto size = static_cast<long long>(journal.size());
  WriteFile("RESULT.EVC", journal);
  struct RecordCase {
    long long length;
    bool right_checksum, asked;
  } const cases[] = {{size / 2, true, true},    {size, true, true},       {1, true, true},
                     {size / 2, false, false},  {size + 1, true, false},  {0, true, false}};
  for (const RecordCase& c : cases) {
    SCOPED_TRACE("record of " + std::to_string(c.length) + " bytes, right checksum " + std::to_string(c.right_checksum));
    const office::FoldedJournal record = Record(journal, c.length, c.right_checksum);
    ASSERT_EQ(office::JournalBeginsWith(journal, record), c.asked) << "the case itself";
    office::JournalMeasure measure(record);
    office::FoldJournalFile("RESULT.EVC", nullptr, &measure);
    const std::optional<office::FoldedJournal> again = measure.FoldedAgain();
    ASSERT_EQ(again.has_value(), c.asked);
    if (again) {
      EXPECT_EQ(office::FormatFoldedRecord(*again), office::FormatFoldedRecord(record));
    }
    ExpectSameMeasure(measure.Measured(), office::MeasureJournal(journal));
  }
}

// Every place the recorded length can fall, against every place a piece can end.
TEST(JournalMeasureTest, AnySplitIntoPiecesGivesTheSameMeasure) {
  const std::string journal = "* START  5 Jan 94\r\nA BR0001 2\r\n# Total 5.90\r\n\x1A";
  const office::FoldedJournal whole = office::MeasureJournal(journal);
  for (std::size_t length = 1; length <= journal.size(); ++length) {
    for (std::size_t split = 0; split <= journal.size(); ++split) {
      SCOPED_TRACE("record of " + std::to_string(length) + " bytes, split after " + std::to_string(split));
      office::JournalMeasure measure(Record(journal, static_cast<long long>(length), true));
      measure.Add(journal.substr(0, split));
      measure.Add("");
      measure.Add(journal.substr(split));
      measure.AddLineEnds(3);
      EXPECT_TRUE(measure.FoldedAgain());
      ExpectSameMeasure(measure.Measured(), whole);
    }
  }
}

}  // namespace
