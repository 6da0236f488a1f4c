// The journal's tail across a power cut and a full disk: the start line of the next run
// ends a torn last line first, and an append that fails part way is cut off again.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "durable_file.h"
#include "journal.h"
#include "reliability/reliability_fixture.h"
#include "screen_kit.h"

namespace {

class JournalTailTest : public ReliabilityTest {
 protected:
  std::string StartLine() const {
    return FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText) + "\r\n";
  }
};

const std::string kWhole = "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n";
const std::string kTorn = "A MILK01         2      0.8";

TEST_F(JournalTailTest, StartLineFollowsALineEnd) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no journal yet
    std::string line_end;               // what must come between the old bytes and the start line
  };
  const Case cases[] = {
      {"no journal", std::nullopt, ""},
      {"empty journal", "", ""},
      {"whole lines", kWhole, ""},
      {"torn in a field", kWhole + kTorn, "\r\n"},
      {"torn between CR and LF", kWhole + kTorn + "\r", "\n"},
      {"a lone LF ends a line", kWhole + kTorn + "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveAllFiles();
    if (c.before) WriteFile("RESULT.EVC", *c.before);
    OpenJournal();
    ASSERT_EQ(JournalOpen, 1);
    WriteStartLine();
    CloseJournal();
    EXPECT_EQ(ReadFile("RESULT.EVC"), c.before.value_or("") + c.line_end + StartLine());
  }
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
