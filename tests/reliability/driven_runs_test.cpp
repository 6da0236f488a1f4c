// The scripted day and office run that the crash scripts (tests/e2e/crash_*.sh) kill at
// every file change. The DISABLED_ tests are their drivers: run alone in a process of
// their own, in the directory VIRMO_DRIVE_DIR names, they are what the shim kills. The
// other test checks, in-process, that both scripts run to their end as intended.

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

int DriveIn(const DateTime& now, const char* keys, void (*program)()) {
  const char* dir = std::getenv("VIRMO_DRIVE_DIR");
  if (!dir || ::chdir(dir) != 0) {
    ADD_FAILURE() << "VIRMO_DRIVE_DIR must name the directory to run in";
    return -1;
  }
  ScriptedPlatform sys;
  InstallPlatform(&sys);
  CalibratePauses();
  sys.SetNow(now);
  sys.Type(keys);
  int code = -1;
  try {
    program();
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  office::PrinterFile.reset();
  InstallPlatform(nullptr);
  return code;
}

TEST(DISABLED_DrivenRun, ShopFiles) {
  const char* dir = std::getenv("VIRMO_DRIVE_DIR");
  ASSERT_TRUE(dir && ::chdir(dir) == 0) << "VIRMO_DRIVE_DIR must name the directory to write to";
  shop_day::WriteShopFiles();
}

TEST(DISABLED_DrivenRun, PointOfSaleDay) {
  EXPECT_EQ(DriveIn(shop_day::kDayStart, shop_day::kPosDayKeys, RunPointOfSale), 0);
}

TEST(DISABLED_DrivenRun, OfficeRun) {
  EXPECT_EQ(DriveIn(shop_day::kOfficeRun, shop_day::kOfficeRunKeys, office::RunOffice), 0);
}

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
