#pragma once
// SHOPDATA.EVC: the shop's configuration, 25 text lines (CR LF). The point-of-sale
// program reads all of it at start-up and writes it back at shut-down; the office
// program reads lines 1 to 7.

#include <array>
#include <string>

#include "money.h"

struct SalesPerson {
  char Key = ' ';
  std::string Name;  // up to 9 characters
};

struct ShopData {
  std::array<SalesPerson, 5> SalesPersons;
  std::string DrawerPort;    // "SERIAL0", "SERIAL1", "SERIAL2"
  std::string CurrencySign;  // up to 2 characters
  int FeedLines = 0;         // 16-bit signed in the file
  Money TaxRate;             // percent
  std::array<std::string, 18> ReceiptTexts;
};

extern ShopData TheShopData;  // the one program-wide instance
extern Money& TaxRate;        // TheShopData.TaxRate, read by the tax rules

// File-level operations. Both throw DataFileError (text_file.h) for a number that cannot
// be read; the callers decide what that means.
ShopData ReadShopData(const std::string& path);              // all 25 lines
ShopData ReadOfficeShopDataLines(const std::string& path);   // lines 1 to 7
std::string FormatShopData(const ShopData& data);            // the 25 lines as written
// Writes all 25 lines so that the file is at every moment the old or the new complete
// file (temporary file, flush, rename, flush of the directory). False when it could not
// be done; the old file then stays.
bool SaveShopDataFile(const std::string& path, const ShopData& data);
