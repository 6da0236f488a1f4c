// The journal's tail across a power cut, an older system's end-of-file mark and a full
// disk: the start line of the next run ends a torn last line first and takes the place of
// the mark, and an append that fails part way is cut off again.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/data/durable_file.h"
#include "common/data/journal.h"
#include "common/kit/screen_kit.h"
#include "office/journal_fold.h"
#include "office/office_state.h"
#include "pos/journal_lines.h"
#include "tests/office/journal_lines.h"
#include "tests/reliability/reliability_fixture.h"

namespace {

class JournalTailTest : public ReliabilityTest {
 protected:
  std::string StartLine() const {
    return FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText) + "\r\n";
  }
};

const std::string kWhole = TotalLine(0, 0, 0, 0, 0) + "\r\n";
const std::string kTorn = "A MILK01         2      0.8";

TEST_F(JournalTailTest, StartLineFollowsALineEnd) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no journal yet
    std::string line_end;               // what must come between the old bytes and the start line
    std::optional<std::string> kept;    // the old bytes kept, when not all of them
  };
  const Case cases[] = {
      {"no journal", std::nullopt, "", std::nullopt},
      {"empty journal", "", "", std::nullopt},
      {"whole lines", kWhole, "", std::nullopt},
      {"torn in a field", kWhole + kTorn, "\r\n", std::nullopt},
      {"torn between CR and LF", kWhole + kTorn + "\r", "\n", std::nullopt},
      {"a lone LF ends a line", kWhole + kTorn + "\n", "", std::nullopt},
      // An older system's end-of-file mark is cut off: the start line takes its place.
      {"end-of-file mark", kWhole + "\x1A", "", kWhole},
      {"mark, empty lines and marks", kWhole + "\x1A\r\n\r\n\x1A", "", kWhole},
      {"mark after a torn line", kWhole + kTorn + "\x1A", "\r\n", kWhole + kTorn},
      {"nothing but the mark", "\x1A", "", ""},
      // A ^Z with lines after it is no mark; empty lines without a mark stay.
      {"a ^Z with lines after it", kWhole + "\x1A\r\n" + kWhole, "", std::nullopt},
      {"empty lines", kWhole + "\r\n\r\n", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveAllFiles();
    if (c.before) WriteFile("RESULT.EVC", *c.before);
    OpenJournal();
    ASSERT_EQ(JournalOpen, 1);
    pos::WriteDayStartLine();
    CloseJournal();
    EXPECT_EQ(ReadFile("RESULT.EVC"), c.kept.value_or(c.before.value_or("")) + c.line_end + StartLine());
  }
}

// A day appended to a journal that an older system closed with its end-of-file mark is
// read by the office, with every line from before.
TEST_F(JournalTailTest, TheOfficeReadsADayAppendedBehindAnEndOfFileMark) {
  const std::string sale = ItemLine('A', "MILK01", 2, 0.85L, 1.39L, 1.39L, 2.78L) + "\r\n";
  WriteFile("RESULT.EVC", sale + kWhole + "\x1A");
  OpenJournal();
  pos::WriteDayStartLine();
  ItemLineValues v;
  v.kind = 'B';
  v.code = "MILK01";
  v.quantity = 3;
  v.minute_text = "10";
  WriteJournalItemLine(v);
  CloseJournal();
  EXPECT_EQ(ReadFile("RESULT.EVC").find('\x1A'), std::string::npos);
  office::ResetJournalTotals();
  EXPECT_TRUE(office::FoldJournalFile("RESULT.EVC").empty());
  EXPECT_EQ(office::JournalTotals.ItemsSold, 5);
  EXPECT_EQ(office::JournalTotals.StartTexts.ToVector(), std::vector<std::string>{StartLine().substr(8, 25)});
}

TEST_F(JournalTailTest, AnAppendThatFailsPartWayLeavesWholeLinesOnly) {
  struct Case {
    int error;
    std::size_t partial_bytes;
  };
  for (const Case& c : {Case{ENOSPC, 30}, Case{EIO, 0}, Case{ENOSPC, kWhole.size() - 1}}) {
    SCOPED_TRACE(std::strerror(c.error) + std::string(" after ") + std::to_string(c.partial_bytes));
    WriteFile("RESULT.EVC", kWhole);
    OpenJournal();
    {
      ScopedFileFault fault({FileStep::kWrite, 1, c.error, c.partial_bytes});
      EXPECT_THROW(WriteJournalTotalLine({}), JournalWriteError);
      EXPECT_TRUE(fault.Fired());
    }
    CloseJournal();
    EXPECT_EQ(ReadFile("RESULT.EVC"), kWhole);
  }
}

}  // namespace
