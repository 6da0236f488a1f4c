// One program per shop folder: while another program holds the shop, either program
// shows who has it and stops before it reads or writes a file; once the shop is free the
// same run goes through.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/data/shop_lock.h"
#include "common/platform/scripted_platform.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/shop_day.h"

namespace {

class ShopInUseTest : public ReliabilityTest {
 protected:
  RunOutcome RunProgram(bool office) {
    return office ? RunOffice(shop_day::kOfficeRunKeys) : RunPos(shop_day::kPosDayKeys);
  }
};

TEST_F(ShopInUseTest, EitherProgramIsRefusedWhileTheOtherHoldsTheShop) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);  // a journal for the office run
  const struct {
    const char* holder;
    const char* program;
    bool office;
  } cases[] = {
      {"virmo", "the office run", true},
      {"virmo", "a second counter", false},
      {"virmoo", "a counter", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " while " + c.holder + " runs");
    std::string refusal;
    const auto before = DirectoryFiles();
    {
      const ShopLock held = ShopLock::Take(c.holder, refusal);
      ASSERT_TRUE(held.Held()) << refusal;
      const auto holder_line = ReadFile("VIRMO.LCK");
      sys().DeviceState("LPT1").output.clear();
      const RunOutcome out = RunProgram(c.office);
      const std::string reason =
          "the shop in " + dir().string() + " is in use by " + c.holder + ", process " + std::to_string(getpid());
      ASSERT_TRUE(out.exited) << out.error;
      EXPECT_EQ(out.exit_code, 1);
      EXPECT_EQ(out.reason, reason);
      EXPECT_EQ(ScreenText(33, 8, 15), "PROGRAM STOPPED");
      EXPECT_EQ(ScreenText(6, 11, static_cast<int>(reason.size())), reason) << "shorter than a row here";
      EXPECT_TRUE(Screen().CursorVisible());
      EXPECT_EQ(sys().DeviceOutput("LPT1"), "") << "not even the printer probe";
      auto now = DirectoryFiles();
      EXPECT_EQ(now.at("VIRMO.LCK"), holder_line);
      now.erase("VIRMO.LCK");
      auto untouched = before;
      untouched.erase("VIRMO.LCK");
      EXPECT_EQ(now, untouched);
    }
    // The holder is gone: the same run goes through.
    EXPECT_EQ(RunProgram(c.office).exit_code, 0);
    shop_day::WriteShopFiles();
  }
}

}  // namespace
