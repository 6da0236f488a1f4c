#include "tests/pos/pos_fixture.h"

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shared_state.h"
#include "common/platform/scripted_platform.h"
#include "pos/pos_state.h"
#include "pos/startup.h"

const std::array<std::string, 5> kShopSalesPersonLines = {"AANNA", "BBEN", "CCLARA", "DDAVID",
                                                          "EEVA"};

const std::array<std::string, 18> kShopReceiptTexts = {
    "  SMALL SHOP", "", "  1 High Street", "", "  Tel 0123", "", "", "", "", "", "", "",
    "  Thank you", "", "", "", "", ""};

std::string ShopDataText(const ShopSettings& settings) {
  std::string text;
  for (const std::string& line : kShopSalesPersonLines) text += line + "\r\n";
  text += settings.drawer_port + "\r\n";
  text += settings.line7 + "\r\n";
  for (const std::string& line : kShopReceiptTexts) text += line + "\r\n";
  return text;
}

std::string PriceListText() {
  return "MILK01Milk full cream 1l            0.85 1.39 40\r\n"
         "BREAD1White bread 750g              1.20 1.95 12\r\n"
         "TEA001Black tea 50 bags             1.70 2.99 11\r\n"
         "CHEESECheddar cheese 400g           3.10 4.95 10\r\n"
         "SUGAR1Sugar white 1kg               0.80 1.29 16\r\n";
}

namespace {
void ResetProgramState() {
  ResetPosState();
  ResetSharedState();
  MakeDateText();
  MakeTimeText();
}
}  // namespace

void PosTest::SetUp() {
  ScriptedTest::SetUp();
  ResetProgramState();
}

void PosTest::TearDown() {
  ResetProgramState();  // closes the files before the directory goes
  ScriptedTest::TearDown();
}

void PosTest::WriteShop(const ShopSettings& settings) {
  WriteFile("SHOPDATA.EVC", ShopDataText(settings));
  WriteFile("PRICELST.EVC", PriceListText());
}

RunEnd PosTest::Run(const std::function<void()>& piece) { return RunUntilEnd(piece); }

RunEnd PosTest::RunPos() { return Run(RunPointOfSale); }
