// The counter checks themselves: a journal that agrees with its figures passes, and each
// kind of disagreement is named.

#include <gtest/gtest.h>

#include "tests/reliability/counter_day_check.h"
#include "tests/support/scripted_fixture.h"

namespace {

using counter_check::CounterFigures;
using counter_check::RunJournalFaults;

// A sale of 5.77 with 0.57 tax paid 10.00 cash, then 12.50 petty cash.
const std::string kRunLines =
    "* START  14 Mar 26           9.05\r\n"
    "A MILK01         2      0.85      1.39      1.39        2.78        9\xF7" "05\r\n"
    "A TEA001         1      1.70      2.99      2.99        2.99        9\xF7" "05\r\n"
    "# Total*      6.30      0.00      0.00      0.57        6.30       10.00    3.70 \r\n"
    "$ PETTY          0      0.00      0.00      0.00      -12.50        9\xF7" "05\r\n"
    "# Total*      0.00      0.00      0.00      0.00        0.00      -12.50    0.00 \r\n";

// The figures that follow from kRunLines: items 2.78 + 2.99 = 5.77, plus 0.57 tax, closed at 6.30,
// leaves -0.04 rounding. The petty cash lowers neither cash nor total here.
CounterFigures Agreeing() {
  CounterFigures c;
  c.cash = 6.30L;
  c.tax = 0.57L;
  c.rounding = -0.04L;
  c.petty = -12.50L;
  c.total = 6.30L;
  return c;
}

bool Names(const std::vector<std::string>& faults, const std::string& text) {
  for (const auto& f : faults)
    if (f.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

using CounterDayCheck = ScriptedTest;

TEST_F(CounterDayCheck, AJournalThatAgreesHasNoFault) {
  EXPECT_EQ(RunJournalFaults(kRunLines, Agreeing()), std::vector<std::string>{});
}

TEST_F(CounterDayCheck, EachFigureThatDiffersIsNamed) {
  // Pairs each figure with the name its fault must begin with.
  const std::pair<long double CounterFigures::*, const char*> figures[] = {
      {&CounterFigures::cash, "cash"},   {&CounterFigures::cheque, "cheque"},       {&CounterFigures::credit, "credit"},
      {&CounterFigures::tax, "tax"},     {&CounterFigures::rounding, "rounding"}, {&CounterFigures::petty, "petty cash"},
      {&CounterFigures::total, "total"}};
  for (const auto& [member, name] : figures) {
    CounterFigures c = Agreeing();
    // Five cents on one figure must give exactly one fault; a second would mean that the figures
    // are not compared independently.
    c.*member += 0.05L;
    const auto faults = RunJournalFaults(kRunLines, c);
    ASSERT_EQ(faults.size(), 1u) << name;
    // The name must open the message, so a "petty cash" fault cannot pass for "cash".
    EXPECT_EQ(faults[0].rfind(std::string(name) + ":", 0), 0u) << faults[0];
  }
}

TEST_F(CounterDayCheck, AWrongChangeALineCutShortAndAStrayLineAreFaults) {
  std::string wrong_change = kRunLines;
  // 3.70 occurs once, as the sale's change, and the replacement has the same length, so the
  // columns stay put. 10.00 - 6.30 is no longer the change of 3.75.
  wrong_change.replace(wrong_change.find("3.70"), 4, "3.75");
  EXPECT_TRUE(Names(RunJournalFaults(wrong_change, Agreeing()), "is not the change"));
  EXPECT_TRUE(Names(RunJournalFaults(kRunLines + "# Total*      0.00", Agreeing()), "no line end"));
  EXPECT_TRUE(Names(RunJournalFaults(kRunLines + "hello\r\n", Agreeing()), "line 7 'hello': no record"));
  // The first 35 characters are the start line with its CR LF, so the run gets a second start line
  // at its end.
  EXPECT_TRUE(Names(RunJournalFaults(kRunLines + kRunLines.substr(0, 35), Agreeing()), "one start line"));
}

TEST_F(CounterDayCheck, ShopDataChangesOnlyByItsWriteBackAtDayEnd) {
  const std::string hand_made = "AANNA\r\nBBEN\r\nCCLARA\r\nDDAVID\r\nEEVA\r\nSERIAL0\r\n$ 3 10\r\n";
  EXPECT_TRUE(counter_check::ShopDataFaults(hand_made, hand_made, false).empty());
  // One extra line end counts as a change, since without DAYEND the bytes must be identical.
  EXPECT_FALSE(counter_check::ShopDataFaults(hand_made, hand_made + "\r\n", false).empty());
  // After DAYEND the same bytes are a fault, because this file is not in the form the write-back
  // gives it.
  EXPECT_FALSE(counter_check::ShopDataFaults(hand_made, hand_made, true).empty());  // not normalised
}
