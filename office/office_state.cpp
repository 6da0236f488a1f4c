#include "office/office_state.h"

namespace office {

std::uint8_t JournalOpen = 0;
std::uint8_t DayLedgerOpen = 0;
std::uint8_t PersonLedgerOpen = 0;
std::uint8_t SoldWorkOpen = 0;
std::uint8_t PriceListOpen = 0;
std::uint8_t ShopDataOpen = 0;

std::array<SalesPerson, 5> SalesPersons;
Money TaxRate;

int RunDay = 1, RunMonth = 1, RunYear = 2000, RunHour = 0, RunMinute = 0;
std::string RunMonthText = "JAN.";

std::uint8_t PrinterPresent = 0;
char RenameAnswer = 'N';
std::uint8_t PrintWanted = 0;
std::unique_ptr<Device> PrinterFile;

JournalTotalsRecord JournalTotals;

std::string KeptDayLedgerName;
std::string KeptPersonLedgerName;

void ResetJournalTotals() { JournalTotals = JournalTotalsRecord{}; }

void ResetOfficeState() {
  JournalOpen = DayLedgerOpen = PersonLedgerOpen = SoldWorkOpen = PriceListOpen = ShopDataOpen = 0;
  SalesPersons = {};
  TaxRate = 0;
  RunDay = 1;
  RunMonth = 1;
  RunYear = 2000;
  RunHour = RunMinute = 0;
  RunMonthText = "JAN.";
  PrinterPresent = 0;
  RenameAnswer = 'N';
  PrintWanted = 0;
  PrinterFile.reset();
  KeptDayLedgerName.clear();
  KeptPersonLedgerName.clear();
  ResetJournalTotals();
}

}  // namespace office
