#pragma once
// The office program's program-wide state: open flags, the shop's sales persons, the run
// date, the two options, the printer, the journal totals and the stock pass's inputs. The screens and passes read
// and write these directly.
//
// Every value is a member of the one OfficeState, whose members carry their
// program-start values; each name below is a reference to that member, so a reset is one
// assignment and no default is written twice.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/platform/platform.h"
#include "office/stock_pass_inputs.h"
#include "office/text_list.h"

namespace office {

// File names of the current directory.
inline constexpr const char* kJournalName = "RESULT.EVC";
inline constexpr const char* kDayLedgerName = "DAYBYDAY.EVC";
inline constexpr const char* kPersonLedgerName = "SPERSON.EVC";
inline constexpr const char* kSoldWorkName = "SOLD";
inline constexpr const char* kStockLedgerName = "SOLD.EVC";
inline constexpr const char* kPriceListName = "PRICELST.EVC";
inline constexpr const char* kShopDataName = "SHOPDATA.EVC";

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
  TextList StartTexts;
  // Journal lines cut short by a power cut, passed over by the fold.
  long TornLines = 0;
};

struct OfficeState {
  // Whether each file opened at start-up. The journal's and the price list's carry the
  // office's name: JournalOpen and PriceListOpen are the counter's open files (common).
  std::uint8_t OfficeJournalOpen = 0;
  std::uint8_t DayLedgerOpen = 0;
  std::uint8_t PersonLedgerOpen = 0;
  std::uint8_t SoldWorkOpen = 0;
  std::uint8_t OfficePriceListOpen = 0;
  std::uint8_t ShopDataOpen = 0;

  // The shop's sales persons; its tax rate is the common TaxRate (shop_data.h).
  std::array<SalesPerson, 5> SalesPersons{};

  // Run date and time, read once before the options screen.
  int RunDay = 1, RunMonth = 1, RunYear = 2000, RunHour = 0, RunMinute = 0;
  std::string RunMonthText = "JAN.";  // "JAN." ... "DEZ."

  std::uint8_t PrinterPresent = 0;
  char RenameAnswer = 'N';
  std::uint8_t PrintWanted = 0;
  std::unique_ptr<Device> PrinterFile;

  JournalTotalsRecord JournalTotals;
  StockPassInputs StockInputs;

  // The dated names the ledgers were kept under on "Y" to the rename question; empty when
  // a ledger was not renamed.
  std::string KeptDayLedgerName;
  std::string KeptPersonLedgerName;
};

extern OfficeState Office;

inline std::uint8_t& OfficeJournalOpen = Office.OfficeJournalOpen;
inline std::uint8_t& DayLedgerOpen = Office.DayLedgerOpen;
inline std::uint8_t& PersonLedgerOpen = Office.PersonLedgerOpen;
inline std::uint8_t& SoldWorkOpen = Office.SoldWorkOpen;
inline std::uint8_t& OfficePriceListOpen = Office.OfficePriceListOpen;
inline std::uint8_t& ShopDataOpen = Office.ShopDataOpen;
inline std::array<SalesPerson, 5>& SalesPersons = Office.SalesPersons;
inline int& RunDay = Office.RunDay;
inline int& RunMonth = Office.RunMonth;
inline int& RunYear = Office.RunYear;
inline int& RunHour = Office.RunHour;
inline int& RunMinute = Office.RunMinute;
inline std::string& RunMonthText = Office.RunMonthText;
inline std::uint8_t& PrinterPresent = Office.PrinterPresent;
inline char& RenameAnswer = Office.RenameAnswer;
inline std::uint8_t& PrintWanted = Office.PrintWanted;
inline std::unique_ptr<Device>& PrinterFile = Office.PrinterFile;
inline JournalTotalsRecord& JournalTotals = Office.JournalTotals;
inline StockPassInputs& StockInputs = Office.StockInputs;
inline std::string& KeptDayLedgerName = Office.KeptDayLedgerName;
inline std::string& KeptPersonLedgerName = Office.KeptPersonLedgerName;

void ResetJournalTotals();
// Everything above back to program start, for tests: flags, options, totals, printer.
void ResetOfficeState();

}  // namespace office
