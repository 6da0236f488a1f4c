// A random day's failing run written as a scenario folder: the shop files as the run found
// them, the clock of the day and the run's keys after a comment naming the fault, a line
// for each piece the run was given when it asked for keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/reliability/random_day.h"
#include "tests/support/scripted_fixture.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

using RandomDaySave = ScriptedTest;

TEST_F(RandomDaySave, TheFolderHoldsTheShopBeforeTheRunItsClockAndItsKeys) {
  RandomDayResult day;
  day.files_before_run = {{"SHOPDATA.EVC", "AANNA\r\n"}, {"RESULT.EVC", "* START  14 Mar 26           9.05\r\n"}};
  day.run_keys = "<asked><ret><ret><ret><ret>A<wait 1000>DRAWER<asked><ret>B<wait 1000>DRAWER";
  day.faults = {"cash: journal 1.00, counter 0.00"};
  SaveAsScenario(dir().string(), "random_day_9", day);
  const std::filesystem::path folder = dir() / "random_day_9";
  EXPECT_EQ(Bytes(folder / "shop" / "SHOPDATA.EVC"), "AANNA\r\n");
  EXPECT_EQ(Bytes(folder / "shop" / "RESULT.EVC"), "* START  14 Mar 26           9.05\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "shop" / "PRICELST.EVC"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "expected"));
  EXPECT_EQ(Bytes(folder / "clock"), "2026-03-14 09:05:00\n");
  EXPECT_EQ(Bytes(folder / "keys"),
            "# a random counter run that broke a check: cash: journal 1.00, counter 0.00\n"
            "<asked><ret><ret><ret><ret>A<wait 1000>DRAWER\n"
            "<asked><ret>B<wait 1000>DRAWER\n");
}
