// The office program's program-wide values: each name the screens and passes use is the
// member of the office's record, and a reset gives every one its program-start value back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "office/office_state.h"
#include "tests/office/office_test_fixture.h"
#include "tests/support/state_reset_check.h"

namespace office {
namespace {

// Each row changes one value through its short name and checks the start value through the Office
// record. A row can therefore pass only if both names reach the same storage and ResetOfficeState
// restores it. The rows and the reset go to a shared checker, and the printer's closing is checked
// afterwards through a flag outside the table.
TEST_F(OfficeTest, AResetGivesEveryValueItsStartBack) {
  // The PrinterFile row captures this flag by reference and hands it to the device it installs, so
  // the flag is declared before the table and must outlive it.
  bool printer_closed = false;
  // A row's setter has to write something other than the start value, or its check would hold
  // without a reset. Not every start is zero or empty: RunDay goes from 5 back to 1, RunYear from
  // 1994 to 2000, RenameAnswer from 'Y' to 'N', and a sales person's key to a space. For arrays
  // one element stands for the whole, such as SalesPersons[4], the last of five.
  const std::vector<StateValue> values = {
      {"OfficeJournalOpen", [] { OfficeJournalOpen = 1; }, [] { return Office.OfficeJournalOpen == 0; }},
      {"DayLedgerOpen", [] { DayLedgerOpen = 1; }, [] { return Office.DayLedgerOpen == 0; }},
      {"PersonLedgerOpen", [] { PersonLedgerOpen = 1; }, [] { return Office.PersonLedgerOpen == 0; }},
      {"SoldWorkOpen", [] { SoldWorkOpen = 1; }, [] { return Office.SoldWorkOpen == 0; }},
      {"OfficePriceListOpen", [] { OfficePriceListOpen = 1; }, [] { return Office.OfficePriceListOpen == 0; }},
      {"ShopDataOpen", [] { ShopDataOpen = 1; }, [] { return Office.ShopDataOpen == 0; }},
      {"SalesPersons", [] { SalesPersons[4] = {'E', "EMIL"}; },
       [] { return Office.SalesPersons[4].Key == ' ' && Office.SalesPersons[4].Name.empty(); }},
      {"RunDay", [] { RunDay = 5; }, [] { return Office.RunDay == 1; }},
      {"RunMonth", [] { RunMonth = 12; }, [] { return Office.RunMonth == 1; }},
      {"RunYear", [] { RunYear = 1994; }, [] { return Office.RunYear == 2000; }},
      {"RunHour", [] { RunHour = 9; }, [] { return Office.RunHour == 0; }},
      {"RunMinute", [] { RunMinute = 5; }, [] { return Office.RunMinute == 0; }},
      {"RunMonthText", [] { RunMonthText = "DEZ."; }, [] { return Office.RunMonthText == "JAN."; }},
      {"PrinterPresent", [] { PrinterPresent = 1; }, [] { return Office.PrinterPresent == 0; }},
      {"RenameAnswer", [] { RenameAnswer = 'Y'; }, [] { return Office.RenameAnswer == 'N'; }},
      {"PrintWanted", [] { PrintWanted = 1; }, [] { return Office.PrintWanted == 0; }},
      {"PrinterFile", [&] { PrinterFile = std::make_unique<WatchedDevice>(printer_closed); },
       [] { return Office.PrinterFile == nullptr; }},
      {"JournalTotals.ItemsSold", [] { JournalTotals.ItemsSold = 4; },
       [] { return Office.JournalTotals.ItemsSold == 0; }},
      {"JournalTotals.PersonAmount", [] { JournalTotals.PersonAmount[1] = 13.5L; },
       [] { return Office.JournalTotals.PersonAmount[1] == 0; }},
      {"JournalTotals.StartTexts", [] { JournalTotals.StartTexts.push_back("05.01.1994  9:05"); },
       [] { return Office.JournalTotals.StartTexts.empty(); }},
      {"JournalTotals.TornLines", [] { JournalTotals.TornLines = 2; },
       [] { return Office.JournalTotals.TornLines == 0; }},
      {"StockInputs", [] { StockInputs.old_cumulative.Add("BR0001") = 5; },
       [] { return Office.StockInputs.old_cumulative.empty(); }},
      {"KeptDayLedgerName", [] { KeptDayLedgerName = "DAY05-01.EVC"; },
       [] { return Office.KeptDayLedgerName.empty(); }},
      {"KeptPersonLedgerName", [] { KeptPersonLedgerName = "SPE05-01.EVC"; },
       [] { return Office.KeptPersonLedgerName.empty(); }},
  };
  ExpectResetGivesEveryStartBack(values, ResetOfficeState);
  // The null check in the PrinterFile row shows only that the pointer was dropped; this flag shows
  // that the device itself was closed.
  EXPECT_TRUE(printer_closed) << "the reset closes the printer";
}

}  // namespace
}  // namespace office
