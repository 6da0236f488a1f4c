#pragma once
// The office program's program-wide state: open flags, the shop's sales persons and tax
// rate, the run date, the two options, the printer and the journal totals. The screens
// and passes read and write these directly. Everything lives in namespace office, as the
// point-of-sale program has globals of the same names.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/platform/platform.h"

namespace office {

// File names of the current directory.
inline constexpr const char* kJournalName = "RESULT.EVC";
inline constexpr const char* kDayLedgerName = "DAYBYDAY.EVC";
inline constexpr const char* kPersonLedgerName = "SPERSON.EVC";
inline constexpr const char* kSoldWorkName = "SOLD";
inline constexpr const char* kStockLedgerName = "SOLD.EVC";
inline constexpr const char* kPriceListName = "PRICELST.EVC";
inline constexpr const char* kShopDataName = "SHOPDATA.EVC";

extern std::uint8_t JournalOpen;
extern std::uint8_t DayLedgerOpen;
extern std::uint8_t PersonLedgerOpen;
extern std::uint8_t SoldWorkOpen;
extern std::uint8_t PriceListOpen;
extern std::uint8_t ShopDataOpen;

extern std::array<SalesPerson, 5> SalesPersons;
extern Money TaxRate;

// Run date and time, read once before the options screen.
extern int RunDay, RunMonth, RunYear, RunHour, RunMinute;
extern std::string RunMonthText;  // "JAN." ... "DEZ."

extern std::uint8_t PrinterPresent;
extern char RenameAnswer;
extern std::uint8_t PrintWanted;
extern std::unique_ptr<Device> PrinterFile;

// Quantities are 64-bit: the journal is never emptied, so item counts grow for years.
struct JournalTotalsRecord {
  std::string StartText;
  std::int64_t ItemsSold = 0;
  Money WholesaleCost;
  Money ListValue;
  Money DiscListValue;
  std::array<std::int64_t, 5> PersonItems{};
  std::array<Money, 5> PersonAmount{};
  Money PettyCash;
  Money CashTakings;
  Money ChequeTakings;
  Money CreditTakings;
  Money TotalTakings;
  Money TaxOnTakings;
  Money Balance;
  // The text of every start line in journal order: the day ledger's header lines.
  std::vector<std::string> StartTexts;
  // Journal lines cut short by a power cut, passed over by the fold.
  long TornLines = 0;
};
extern JournalTotalsRecord JournalTotals;

// The dated names the ledgers were kept under on "Y" to the rename question; empty when
// a ledger was not renamed.
extern std::string KeptDayLedgerName;
extern std::string KeptPersonLedgerName;

void ResetJournalTotals();
// Everything back to program start, for tests: flags, options, totals, printer.
void ResetOfficeState();

}  // namespace office
