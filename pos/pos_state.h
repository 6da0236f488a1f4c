#pragma once
// The point-of-sale program's working state: program-wide records that every screen
// reads and writes directly. CurrentArticle and the entry-field results live with the
// fields (entry_fields.h), the shop data in shop_data.h, the open flags of the price list
// and journal with their files (article_lookup.h, journal.h).

#include <cstdint>
#include <memory>
#include <string>

#include "common/data/money.h"
#include "common/platform/platform.h"

// The line being entered.
extern std::int16_t LineQuantity;
extern Money LineUnitPrice;
extern Money LineAmount;
extern Money CurrentTax;
extern std::int16_t SaleListRow;

// The amounts of the entry in progress (a sale, a return, petty cash or a drawer opening).
struct SaleRecordFields {
  Money SaleTotal, SaleTax, SaleRounding, SaleTotalWithTax, TaxScratch;
  Money SaleCash, SaleCheque, SaleCredit, SaleReceived, CashTendered, SaleChange, SaleShort;
  Money SalePettyCash;
};
extern SaleRecordFields SaleRecord;

// The running totals of the day.
struct DayTotalsFields {
  Money DayCash, DayCheque, DayCredit, DayTax, DayRounding, DayPettyCash, DayTotal;
};
extern DayTotalsFields DayTotals;

// Mode flags, bytes holding 0 or 1 (PriceListOpen and JournalOpen live with their files).
extern std::uint8_t ShopDataOpen;
extern std::uint8_t PrinterPresent;
extern std::uint8_t DrawerOnCom1;
extern std::uint8_t DrawerOnCom2;
extern std::uint8_t TaxActive;
extern std::uint8_t SaleHasLines;
extern std::uint8_t NewArticleAdded;
extern std::uint8_t ReturnDone;
extern std::uint8_t PettyDone;

extern char SalesPersonKey;     // the key of the sale; '@' for returns, '$' for petty cash
extern std::string ServedByName;  // up to 10 characters

// The character devices, opened once at start-up and kept open.
extern std::unique_ptr<Device> PrinterFile;
extern std::unique_ptr<Device> Com1File;
extern std::unique_ptr<Device> Com2File;

// Puts every value above back to its program-start value and closes the price list
// (tests run many days in one process).
void ResetPosState();
