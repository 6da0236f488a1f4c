#pragma once
// The point-of-sale tests' fixture: a small shop written into the test's directory,
// every program-wide value put back to its start, and helpers that run a piece of the
// program until it ends or waits for a key the script does not have.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scripted_fixture.h"
#include "tests/support/small_shop.h"
#include "tests/support/tone_watch.h"

// The time field of a journal line at the scripted clock's 9.07.
inline const std::string kAtNineOhSeven = "        9\xF7" "07";

// The sales-person key, then the rest a little later: the wait for the sales person takes
// every key that is waiting, and the idle screen's pauses let typed-ahead keys arrive.
std::string By(char person, const std::string& rest);

class PosTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes SHOPDATA.EVC and PRICELST.EVC.
  void WriteShop(const ShopSettings& settings = {});
  // The shop written and loaded as the start-up leaves it, tax charged above 1 %.
  void OpenShop(const ShopSettings& settings = {});
  // The same with the printer open on LPT1.
  void OpenShopWithPrinter(const ShopSettings& settings = {});
  // RESULT.EVC's CR LF lines, without their line ends.
  std::vector<std::string> JournalLines() const;
  // Runs the piece until ProgramExit or ScriptExhausted; any other exception fails the
  // test through gtest.
  RunEnd Run(const std::function<void()>& piece);
  // The whole program.
  RunEnd RunPos();
};
