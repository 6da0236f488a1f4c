/*
 * Prepares whole runs of either program. SetUp brings the state of both programs back to its start
 * and installs the device platform, WriteShop puts the shop's input files in the test's folder,
 * and RunPos or RunOffice runs one program to its end. TearDown resets both programs again.
 */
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
#include "tests/support/small_shop.h"

// The literals break after \xF7 because a hex escape takes in all hex digits that follow, so the
// 07 would become part of it. In both sales 10.00 paid less 6.30 gives 3.70 back.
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
  pos::ResetPosState();  // closes the devices too
  ResetSharedState();
  office::ResetOfficeState();
}

void DeviceRunTest::SetUp() {
  ScriptedTest::SetUp();
  ResetPrograms();
  InstallPlatform(&devices_);
  MakeDateText();
  MakeTimeText();
}

void DeviceRunTest::TearDown() {
  // Goes first, so the devices close while the base fixture is still set up.
  ResetPrograms();
  ScriptedTest::TearDown();
}

void DeviceRunTest::WriteShop(const std::string& drawer_port) {
  ShopSettings settings;
  settings.drawer_port = drawer_port;
  WriteFile("SHOPDATA.EVC", ShopDataText(settings));
  WriteFile("PRICELST.EVC", PriceListText());
}

RunEnd DeviceRunTest::Run(void (*program)()) { return RunUntilEnd(program); }

RunEnd DeviceRunTest::RunPos() { return Run(pos::RunPointOfSale); }
RunEnd DeviceRunTest::RunOffice() { return Run(office::RunOffice); }
