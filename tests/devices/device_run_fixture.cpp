#include "tests/devices/device_run_fixture.h"

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shared_state.h"
#include "office/office_run.h"
#include "office/office_state.h"
#include "office/stock_ledger.h"
#include "pos/pos_state.h"
#include "pos/startup.h"

const std::string kCounterDayJournal =
    "* START   5 Jan 94           9.07\r\n"
    "A MILK01         2      0.85      1.39      1.39        2.78        9\xF7" "07\r\n"
    "A TEA001         1      1.70      2.99      2.99        2.99        9\xF7" "07\r\n"
    "# Total*      6.30      0.00      0.00      0.57        6.30       10.00    3.70 \r\n"
    "B MILK01         2      0.85      1.39      1.39        2.78        9\xF7" "07\r\n"
    "B TEA001         1      1.70      2.99      2.99        2.99        9\xF7" "07\r\n"
    "# Total*      6.30      0.00      0.00      0.57        6.30       10.00    3.70 \r\n"
    "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n";

void DeviceRunTest::ResetPrograms() {
  ResetPosState();  // closes the devices too
  ResetSharedState();
  office::ResetOfficeState();
  office::StockInputs = {};
}

void DeviceRunTest::SetUp() {
  ScriptedTest::SetUp();
  ResetPrograms();
  InstallPlatform(&devices_);
  MakeDateText();
  MakeTimeText();
}

void DeviceRunTest::TearDown() {
  ResetPrograms();
  ScriptedTest::TearDown();
}

void DeviceRunTest::WriteShop(const std::string& drawer_port) {
  std::string shop = "AANNA\r\nBBEN\r\nCCLARA\r\nDDAVID\r\nEEVA\r\n" + drawer_port + "\r\n$    3   10.00\r\n";
  const char* texts[18] = {"  SMALL SHOP", "", "  1 High Street", "", "  Tel 0123", "", "", "", "",
                           "", "", "", "  Thank you", "", "", "", "", ""};
  for (const char* text : texts) shop += std::string(text) + "\r\n";
  WriteFile("SHOPDATA.EVC", shop);
  WriteFile("PRICELST.EVC",
            "MILK01Milk full cream 1l            0.85 1.39 40\r\n"
            "TEA001Black tea 50 bags             1.70 2.99 11\r\n");
}

RunEnd DeviceRunTest::Run(void (*program)()) { return RunUntilEnd(program); }

RunEnd DeviceRunTest::RunPos() { return Run(RunPointOfSale); }
RunEnd DeviceRunTest::RunOffice() { return Run(office::RunOffice); }
