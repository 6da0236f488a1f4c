// Key streams that once broke the checks of the random days, each run through the
// counter and the same checks again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/platform/scripted_platform.h"
#include "tests/reliability/random_day.h"
#include "tests/reliability/shop_day.h"
#include "tests/support/scripted_fixture.h"

namespace {

// Screen rows count from 1 to 25; the text goes into the failure message.
std::string RowsOf(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += screen.RowText(row) + "\n";
  return text;
}

}  // namespace

using CounterKeyCases = ScriptedTest;

TEST_F(CounterKeyCases, EachRunAgreesWithItsJournal) {
  const char* cases[] = {
      "<ret><ret><ret><ret>C<wait 1000>RETURNRETURNShoes<ret>ABC1231.50<ret>1.50<ret>Y2<ret>NC<ret><del>B<wait "
      "1000>PETTY<ret>Shoes<ret>12.50<ret>XYZ<ret>NDAYENDB<wait 1000><lf>",
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    // Empties the current folder so that no journal of an earlier case is left for the next. It
    // deletes whatever is there, so the test must run in a folder of its own.
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    std::ofstream("SHOPDATA.EVC", std::ios::binary) << shop_day::ShopDataText();
    std::ofstream("PRICELST.EVC", std::ios::binary) << shop_day::PriceListText();
    // Each case gets a new platform, with the clock and keys set before the run starts.
    ScriptedPlatform scripted;
    scripted.SetNow(shop_day::kDayStart);
    scripted.Type(keys);
    const CounterRunResult run = RunCounterAndCheck(scripted);
    // Every fault is reported along with the screen the run ended on, and the remaining cases
    // still run.
    for (const auto& fault : run.faults) ADD_FAILURE() << fault << "\n" << RowsOf(run.screen);
  }
}
