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
#include "tests/support/tone_watch.h"

// The lines of the small shop's SHOPDATA.EVC that the tests vary.
struct ShopSettings {
  std::string drawer_port = "SERIAL0";
  std::string line7 = "$    3   10.00";  // sign "$ ", 3 feed lines, 10 % tax
};

// The five sales persons: keys A, B, C, D, E.
extern const std::array<std::string, 5> kShopSalesPersonLines;
// Receipt texts 1 to 18 of the small shop.
extern const std::array<std::string, 18> kShopReceiptTexts;

// SHOPDATA.EVC of the small shop, CR LF lines.
std::string ShopDataText(const ShopSettings& settings = {});
// PRICELST.EVC of the small shop: MILK01 1.39, BREAD1 1.95, TEA001 2.99 (and a few more).
std::string PriceListText();

class PosTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes SHOPDATA.EVC and PRICELST.EVC.
  void WriteShop(const ShopSettings& settings = {});
  // Runs the piece until ProgramExit or ScriptExhausted; any other exception fails the
  // test through gtest.
  RunEnd Run(const std::function<void()>& piece);
  // The whole program.
  RunEnd RunPos();
};
