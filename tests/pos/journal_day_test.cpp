// RESULT.EVC after a scripted day at the counter, byte for byte: the start line, the
// item lines with the key of the sales person who served, and a total line per entry.
#include <gtest/gtest.h>

#include <string>

#include "common/data/journal.h"
#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "pos/journal_lines.h"
#include "pos/pos_state.h"
#include "pos/sales_loop.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

class JournalDayTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    OpenShop();  // the small shop charges 10 %
    sys().SetNow(DateTime{2026, 3, 14, 14, 5, 0, 0});
    MakeDateText();
    MakeTimeText();
  }
};

TEST_F(JournalDayTest, DayIsJournalledLineByLine) {
  // The start of the day, as the start-up leaves it.
  OpenJournal();
  WriteDayStartLine();
  CloseJournal();

  Type(By('A', "BREAD1Y2<ret>TEA001Y1<ret>F<ret>C10<ret>") + "<ret>" +
       // Two minutes later B begins, gives up at the first prompt, and C serves.
       "<wait 120000>" + By('B', "<esc>") + By('C', "MILK01Y3<ret>CHEESEY1<ret>F<ret>Q5<ret>T5<ret>") +
       "<esc>" + By('D', "DRAWER") + "DAYEND");
  const RunEnd end = Run(RunSalesLoop);
  ASSERT_FALSE(end.script_ran_out);
  ASSERT_FALSE(end.exited);

  const std::string expected =
      "* START  14 Mar 26          14.05\r\n"
      "A BREAD1         2      1.20      1.95      1.95        3.90       14\xF7" "05\r\n"
      "A TEA001         1      1.70      2.99      2.99        2.99       14\xF7" "05\r\n"
      // 6.89 + 0.68 tax = 7.57, paid 7.55 with 10.00 in cash.
      "# Total*      7.55      0.00      0.00      0.68        7.55       10.00    2.45 \r\n"
      "C MILK01         3      0.85      1.39      1.39        4.17       14\xF7" "07\r\n"
      "C CHEESE         1      3.10      4.95      4.95        4.95       14\xF7" "07\r\n"
      // 9.12 + 0.91 tax = 10.03, paid 10.00 by cheque and card.
      "# Total*      0.00      5.00      5.00      0.91       10.00       10.00    0.00 \r\n"
      "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n";
  EXPECT_EQ(ReadFile("RESULT.EVC"), expected);

  const DayTotalsFields& day = DayTotals;
  EXPECT_EQ(MoneyText(day.DayCash) + " " + MoneyText(day.DayCheque) + " " + MoneyText(day.DayCredit) + " " +
                MoneyText(day.DayTax) + " " + MoneyText(day.DayRounding) + " " + MoneyText(day.DayPettyCash) +
                " " + MoneyText(day.DayTotal),
            "7.55 5.00 5.00 1.59 -0.05 0.00 17.55");
  EXPECT_EQ(JournalOpen, 0);  // closed, so every entry is on disk before the next
}

}  // namespace

}  // namespace pos
