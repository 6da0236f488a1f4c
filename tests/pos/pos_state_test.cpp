// The counter's program-wide values and the shared ones it reads: each name the screens
// use is the member of its record, and a reset gives every one its program-start value
// back (the tests run many days in one process and rely on it).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shared_state.h"
#include "pos/pos_state.h"
#include "tests/pos/pos_fixture.h"
#include "tests/support/state_reset_check.h"

namespace pos {
namespace {

// Opens no shop and no printer, so the values the test meets are those left by the reset in SetUp,
// and every change comes from the table below.
class PosStateTest : public PosTest {};

TEST_F(PosStateTest, AResetGivesEveryValueItsStartBack) {
  // Each watched device is handed one of these flags and sets it when it is closed. They are
  // declared before the table because its setters capture them by reference, and they have to
  // outlive the devices, which the reset ends inside this test body.
  bool printer_closed = false, com1_closed = false, com2_closed = false;
  // Each entry holds a name for the failure message, a setter and a check. The setter writes
  // through the short name the screens use, while the check reads the member of Counter, Shared or
  // TheShopData, so a name tied to the wrong member shows up as well as a value the reset forgets.
  // A setter has to pick something other than the start value, or its check would pass without a
  // reset. Not every start is zero: SaleListRow begins at 1, SalesPersonKey at a blank,
  // EnteredCode at six blanks, ShortPause at 20 and LongPause at 260. A new program-wide value
  // needs its own entry here to be covered.
  const std::vector<StateValue> values = {
      {"LineQuantity", [] { LineQuantity = 3; }, [] { return Counter.LineQuantity == 0; }},
      {"LineUnitPrice", [] { LineUnitPrice = 1.95L; }, [] { return Counter.LineUnitPrice == 0; }},
      {"LineAmount", [] { LineAmount = 5.85L; }, [] { return Counter.LineAmount == 0; }},
      {"CurrentTax", [] { CurrentTax = 0.2L; }, [] { return Counter.CurrentTax == 0; }},
      {"SaleListRow", [] { SaleListRow = 4; }, [] { return Counter.SaleListRow == 1; }},
      {"SaleRecord.SaleTotal", [] { SaleRecord.SaleTotal = 9; }, [] { return Counter.SaleRecord.SaleTotal == 0; }},
      {"SaleRecord.SalePettyCash", [] { SaleRecord.SalePettyCash = -2; },
       [] { return Counter.SaleRecord.SalePettyCash == 0; }},
      {"DayTotals.DayCash", [] { DayTotals.DayCash = 40; }, [] { return Counter.DayTotals.DayCash == 0; }},
      {"DayTotals.DayTotal", [] { DayTotals.DayTotal = 44; }, [] { return Counter.DayTotals.DayTotal == 0; }},
      {"ShopDataOpen", [] { ShopDataOpen = 1; }, [] { return Counter.ShopDataOpen == 0; }},
      {"PrinterPresent", [] { PrinterPresent = 1; }, [] { return Counter.PrinterPresent == 0; }},
      {"DrawerOnCom1", [] { DrawerOnCom1 = 1; }, [] { return Counter.DrawerOnCom1 == 0; }},
      {"DrawerOnCom2", [] { DrawerOnCom2 = 1; }, [] { return Counter.DrawerOnCom2 == 0; }},
      {"TaxActive", [] { TaxActive = 1; }, [] { return Counter.TaxActive == 0; }},
      {"SaleHasLines", [] { SaleHasLines = 1; }, [] { return Counter.SaleHasLines == 0; }},
      {"NewArticleAdded", [] { NewArticleAdded = 1; }, [] { return Counter.NewArticleAdded == 0; }},
      {"ReturnDone", [] { ReturnDone = 1; }, [] { return Counter.ReturnDone == 0; }},
      {"PettyDone", [] { PettyDone = 1; }, [] { return Counter.PettyDone == 0; }},
      {"SalesPersonKey", [] { SalesPersonKey = 'B'; }, [] { return Counter.SalesPersonKey == ' '; }},
      {"ServedByName", [] { ServedByName = "JONES"; }, [] { return Counter.ServedByName.empty(); }},
      {"ShopDataFault", [] { ShopDataFault = "line 7: the number cannot be read"; },
       [] { return Counter.ShopDataFault.empty(); }},
      {"PrinterFile", [&] { PrinterFile = std::make_unique<WatchedDevice>(printer_closed); },
       [] { return Counter.PrinterFile == nullptr; }},
      {"Com1File", [&] { Com1File = std::make_unique<WatchedDevice>(com1_closed); },
       [] { return Counter.Com1File == nullptr; }},
      {"Com2File", [&] { Com2File = std::make_unique<WatchedDevice>(com2_closed); },
       [] { return Counter.Com2File == nullptr; }},
      // The shared values.
      {"EscapeFlag", [] { EscapeFlag = 1; }, [] { return Shared.EntryResults.EscapeFlag == 0; }},
      {"EntryError", [] { EntryError = 2; }, [] { return Shared.EntryResults.EntryError == 0; }},
      {"AnswerKey", [] { AnswerKey = 'Y'; }, [] { return Shared.EntryResults.AnswerKey == 0; }},
      {"EnteredCode", [] { EnteredCode = "MILK01"; }, [] { return Shared.EntryResults.EnteredCode == "      "; }},
      {"Quantity", [] { Quantity = 7; }, [] { return Shared.EntryResults.Quantity == 0; }},
      {"EnteredAmount", [] { EnteredAmount = 12.5L; }, [] { return Shared.EntryResults.EnteredAmount == 0; }},
      {"CurrentArticle", [] { CurrentArticle.ArticleCode = "TEA001"; },
       [] { return Shared.CurrentArticle.ArticleCode.empty(); }},
      {"TaxRate", [] { TaxRate = 10; }, [] { return TheShopData.TaxRate == 0; }},
      {"TheShopData", [] { TheShopData.SalesPersons[2].Key = 'C'; },
       [] { return TheShopData.SalesPersons[2].Key == ' '; }},
      {"LastKey", [] { LastKey = 13; }, [] { return Shared.Kit.LastKey == 0; }},
      {"ShortPause", [] { ShortPause = 60; }, [] { return Shared.Kit.ShortPause == 20; }},
      {"LongPause", [] { LongPause = 750; }, [] { return Shared.Kit.LongPause == 260; }},
      {"SpeedValue", [] { SpeedValue = 600; }, [] { return Shared.Kit.SpeedValue == 0; }},
      {"MonthText", [] { MonthText = " Dec "; }, [] { return Shared.Kit.MonthText == " Jan "; }},
      {"MinuteText", [] { MinuteText = "07"; }, [] { return Shared.Kit.MinuteText == "00"; }},
  };
  // Both resets are needed, since the table mixes the counter's own values with the shared ones.
  // MakeDateText and MakeTimeText, which the fixture runs after its resets, are left out here, so
  // MonthText and MinuteText are compared with their bare starts " Jan " and "00".
  ExpectResetGivesEveryStartBack(values, [] {
    ResetPosState();
    ResetSharedState();
  });
  // The table's null checks show just that the pointers were emptied; the flags show that the
  // devices behind them were closed too. One device left open is enough to fail this.
  EXPECT_TRUE(printer_closed && com1_closed && com2_closed) << "the reset closes the devices";
}

}  // namespace
}  // namespace pos
