/*
 * Gives each point-of-sale test fresh program-wide values, a small shop on disk and ways to run
 * the program and read its journal. SetUp resets after the base fixture is ready, and TearDown
 * resets before the base fixture goes. The shop helpers build on each other: OpenShopWithPrinter
 * calls OpenShop, which calls WriteShop, so a test needs just one of them before Run.
 */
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

std::string By(char person, const std::string& rest) { return std::string(1, person) + "<wait 2000>" + rest; }

namespace {
void ResetProgramState() {
  pos::ResetPosState();
  ResetSharedState();
  // The texts come after the resets, which put the start values back into them.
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

void PosTest::OpenShop(const ShopSettings& settings) {
  WriteShop(settings);
  LoadShopData();
  pos::TaxActive = TheShopData.TaxRate > 1.0L ? 1 : 0;
}

void PosTest::OpenShopWithPrinter(const ShopSettings& settings) {
  OpenShop(settings);
  pos::PrinterFile = Sys().OpenDevice("LPT1");
  pos::PrinterPresent = 1;
}

std::vector<std::string> PosTest::JournalLines() const {
  std::vector<std::string> lines;
  const std::string text = ReadFile("RESULT.EVC");
  // Text after the last CR LF is left out: "A\r\nB" gives just "A".
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

RunEnd PosTest::Run(const std::function<void()>& piece) { return RunUntilEnd(piece); }

RunEnd PosTest::RunPos() { return Run(pos::RunPointOfSale); }
