#pragma once
// PRICELST.EVC: one article per line. Code in columns 1-6, description in 7-33, two
// blanks, then wholesale price, sales price and a trailing whole number.

#include <cstdint>
#include <cstdio>
#include <string>

#include "money.h"

struct PriceListEntry {
  std::string ArticleCode;         // 6 characters in a well-formed file
  std::string ArticleDescription;  // up to 27 characters
  Money WholesalePrice;
  Money SalesPrice;
  std::int32_t TrailingNumber = 0;  // office program only
};

// The article of the line being entered at the counter (overwritten by every lookup).
extern PriceListEntry CurrentArticle;

// The point-of-sale program's price-list file, opened before each code prompt.
extern std::uint8_t PriceListOpen;
void OpenPriceList();   // opens "PRICELST.EVC" in the current directory from its first line
void ClosePriceList();  // closes it; PriceListOpen := 0

// Looks EnteredCode up by a scan from the current position (the first line after
// OpenPriceList). Found: CurrentArticle holds the line and the file stays open just
// after it; returns true. Not found: the not-found notice is shown, the file is closed,
// PriceListOpen := 0; returns false. A line whose prices cannot be read is never sold:
// a notice naming the line is shown and the lookup ends as not found.
bool FindArticle();
