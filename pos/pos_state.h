#pragma once
// The point-of-sale program's working state: program-wide records that every screen
// reads and writes directly. CurrentArticle and the entry-field results live with the
// fields (entry_fields.h), the shop data in shop_data.h, the open flags of the price list
// and journal with their files (article_lookup.h, journal.h).
//
// Every value is a member of the one CounterState, whose members carry their
// program-start values; the screens reach each by its own name, a reference to that
// member, so a reset is one assignment and no default is written twice.

#include <cstdint>
#include <memory>
#include <string>

#include "common/data/money.h"
#include "common/platform/platform.h"

namespace pos {

// The amounts of the entry in progress (a sale, a return, petty cash or a drawer opening).
struct SaleRecordFields {
  Money SaleTotal, SaleTax, SaleRounding, SaleTotalWithTax, TaxScratch;
  Money SaleCash, SaleCheque, SaleCredit, SaleReceived, CashTendered, SaleChange, SaleShort;
  Money SalePettyCash;
};

// The running totals of the day.
struct DayTotalsFields {
  Money DayCash, DayCheque, DayCredit, DayTax, DayRounding, DayPettyCash, DayTotal;
};

struct CounterState {
  // The line being entered.
  std::int16_t LineQuantity = 0;
  Money LineUnitPrice;
  Money LineAmount;
  Money CurrentTax;
  std::int16_t SaleListRow = 1;

  SaleRecordFields SaleRecord;
  DayTotalsFields DayTotals;

  // Mode flags, bytes holding 0 or 1 (PriceListOpen and JournalOpen live with their files).
  std::uint8_t ShopDataOpen = 0;
  std::uint8_t PrinterPresent = 0;
  std::uint8_t DrawerOnCom1 = 0;
  std::uint8_t DrawerOnCom2 = 0;
  std::uint8_t TaxActive = 0;
  std::uint8_t SaleHasLines = 0;
  std::uint8_t NewArticleAdded = 0;
  std::uint8_t ReturnDone = 0;
  std::uint8_t PettyDone = 0;
  // Not part of the records above: the printer given up during the day, checked again at
  // the start of every sale, and the serial ports set to be the printer's drawer port.
  std::uint8_t PrinterGivenUp = 0;
  std::uint8_t Com1OnPrinter = 0;
  std::uint8_t Com2OnPrinter = 0;

  char SalesPersonKey = ' ';  // the key of the sale; '@' for returns, '$' for petty cash
  std::string ServedByName;   // up to 10 characters
  // Why SHOPDATA.EVC opened but could not be read ("line 7: ..."); shown by the file check.
  std::string ShopDataFault;

  // The character devices, opened once at start-up and kept open.
  std::unique_ptr<Device> PrinterFile;
  std::unique_ptr<Device> Com1File;
  std::unique_ptr<Device> Com2File;
};

extern CounterState Counter;

inline std::int16_t& LineQuantity = Counter.LineQuantity;
inline Money& LineUnitPrice = Counter.LineUnitPrice;
inline Money& LineAmount = Counter.LineAmount;
inline Money& CurrentTax = Counter.CurrentTax;
inline std::int16_t& SaleListRow = Counter.SaleListRow;
inline SaleRecordFields& SaleRecord = Counter.SaleRecord;
inline DayTotalsFields& DayTotals = Counter.DayTotals;
inline std::uint8_t& ShopDataOpen = Counter.ShopDataOpen;
inline std::uint8_t& PrinterPresent = Counter.PrinterPresent;
inline std::uint8_t& DrawerOnCom1 = Counter.DrawerOnCom1;
inline std::uint8_t& DrawerOnCom2 = Counter.DrawerOnCom2;
inline std::uint8_t& TaxActive = Counter.TaxActive;
inline std::uint8_t& SaleHasLines = Counter.SaleHasLines;
inline std::uint8_t& NewArticleAdded = Counter.NewArticleAdded;
inline std::uint8_t& ReturnDone = Counter.ReturnDone;
inline std::uint8_t& PettyDone = Counter.PettyDone;
inline std::uint8_t& PrinterGivenUp = Counter.PrinterGivenUp;
inline std::uint8_t& Com1OnPrinter = Counter.Com1OnPrinter;
inline std::uint8_t& Com2OnPrinter = Counter.Com2OnPrinter;
inline char& SalesPersonKey = Counter.SalesPersonKey;
inline std::string& ServedByName = Counter.ServedByName;
inline std::string& ShopDataFault = Counter.ShopDataFault;
inline std::unique_ptr<Device>& PrinterFile = Counter.PrinterFile;
inline std::unique_ptr<Device>& Com1File = Counter.Com1File;
inline std::unique_ptr<Device>& Com2File = Counter.Com2File;

// Puts every value above back to its program-start value, closing the devices and the
// price list (tests run many days in one process).
void ResetPosState();

}  // namespace pos
