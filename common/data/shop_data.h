#pragma once
// SHOPDATA.EVC: the shop's configuration, 25 text lines (CR LF). The point-of-sale
// program reads all of it at start-up and writes it back at shut-down; the office
// program reads lines 1 to 7. Both read it as files edited on old systems end: at a ^Z,
// and without the empty lines that close it (FileEnd in text_file.h).

#include <array>
#include <string>

#include "common/data/money.h"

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

extern ShopData TheShopData;   // the one program-wide instance
extern Money& TaxRate;         // TheShopData.TaxRate, read by the tax rules

inline constexpr const char* kShopDataFileName = "SHOPDATA.EVC";

// File-level operations. Both throw DataFileError (text_file.h) for a number of line 7
// that is missing or cannot be read (FeedLines must also fit 16 bits); the callers decide
// what that means. A file with fewer lines reads as if the missing lines were empty: text
// fields empty, a key read there is the carriage-return character (13).
ShopData ReadShopData(const std::string& path);              // all 25 lines
ShopData ReadOfficeShopDataLines(const std::string& path);   // lines 1 to 7
std::string FormatShopData(const ShopData& data);            // the 25 lines as written
// Writes all 25 lines so that the file is at every moment the old or the new complete
// file (temporary file, flush, rename, flush of the directory). False when it could not
// be done, or when the file is write-protected (write_protection.h); the old file then
// stays.
bool SaveShopDataFile(const std::string& path, const ShopData& data);

// The point-of-sale program's operations on TheShopData and "SHOPDATA.EVC" in the
// current directory. LoadShopData throws DataFileError as ReadShopData does (a file that
// cannot be opened reads as DataFileError at line 1).
void LoadShopData();
bool SaveShopData();
