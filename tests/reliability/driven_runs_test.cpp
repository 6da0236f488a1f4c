// The scripted day and office run that the crash scripts (tests/e2e/crash_*.sh) kill at
// every file change, through the driver build/drive_day: here, in-process, both scripts
// run to their end as intended.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "office/office_run.h"
#include "office/office_state.h"
#include "pos/startup.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/shop_day.h"

namespace {

class DrivenRunScripts : public ReliabilityTest {};

// The first character of every line the text holds after the prefix.
std::string KindsAfter(const std::string& text, std::size_t prefix) {
  std::string kinds;
  for (std::size_t at = prefix; at < text.size(); at = text.find("\r\n", at) + 2) kinds += text[at];
  return kinds;
}

TEST_F(DrivenRunScripts, DayAndOfficeRunToTheirEnd) {
  shop_day::WriteShopFiles();
  const RunOutcome day = RunPos(shop_day::kPosDayKeys);
  ASSERT_TRUE(day.exited) << day.error << " script ran out: " << day.script_ran_out;
  EXPECT_EQ(day.exit_code, 0);
  EXPECT_EQ(sys().KeysLeft(), 0u);
  const std::string journal = ReadFile("RESULT.EVC");
  ASSERT_EQ(journal.rfind(shop_day::EarlierJournalText(), 0), 0u);
  // Start, a sale of two lines, a sale of one, a return, an expense: each closed.
  EXPECT_EQ(KindsAfter(journal, shop_day::EarlierJournalText().size()), "*AA#B#@#$#");
  EXPECT_NE(ReadFile("SHOPDATA.EVC"), shop_day::ShopDataText()) << "written back in its normal form";

  const RunOutcome office = RunOffice(shop_day::kOfficeRunKeys);
  ASSERT_TRUE(office.exited) << office.error << " script ran out: " << office.script_ran_out;
  EXPECT_EQ(office.exit_code, 0);
  EXPECT_EQ(sys().KeysLeft(), 1u) << "the finish screen's key is tested for, not read";
  // Two start lines give two header lines, then the two totals lines.
  EXPECT_EQ(KindsAfter(ReadFile("DAYBYDAY.EVC"), 0), "**  ");
  EXPECT_EQ(KindsAfter(ReadFile("SPERSON.EVC"), 0), "*ABCDE");
  EXPECT_EQ(ReadFile("SOLD.EVC").substr(0, 30), "MILK01  40       3       3    ");
  EXPECT_FALSE(FileExists("SOLD"));
}

}  // namespace
