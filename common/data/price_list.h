#pragma once
// PRICELST.EVC: one article per line. Code in columns 1-6, description in 7-33, two
// blanks, then wholesale price, sales price and a trailing whole number. Both programs
// end the list at a ^Z and pass over the empty lines that close it (text_file.h).

#include <cstdint>
#include <string>

#include "common/data/money.h"

struct PriceListEntry {
  std::string ArticleCode;         // 6 characters in a well-formed file
  std::string ArticleDescription;  // up to 27 characters
  Money WholesalePrice;
  Money SalesPrice;
  std::int32_t TrailingNumber = 0;  // office program only
};

// The article of the line being entered at the counter (overwritten by every lookup).
extern PriceListEntry CurrentArticle;

inline constexpr const char* kPriceListFileName = "PRICELST.EVC";

// The point-of-sale program's price-list file, opened before each code prompt.
extern std::uint8_t PriceListOpen;
void OpenPriceList();   // opens "PRICELST.EVC" in the current directory from its first line
void ClosePriceList();  // closes it; PriceListOpen := 0

// Looks EnteredCode up by a scan from the current position (the first line after
// OpenPriceList), one line at a time; the first line whose code equals EnteredCode in all
// six characters wins. Found: CurrentArticle holds the line and the file stays open just
// after it; returns true. Not found: CurrentArticle holds the last line of the file, the
// not-found notice is shown, the file is closed, PriceListOpen := 0; returns false.
// A matching line whose prices cannot be read is never sold: a notice naming the line is
// shown instead and the lookup ends as not found. (Lines that do not match are not
// examined beyond their code.)
bool FindArticle();

// The counter's reading of one line (without its line end): code of 6, description of 27,
// then the two prices, each on this line. False when a price is missing or unreadable;
// the code and description are filled either way.
bool ParseCounterPriceLine(const std::string& line, PriceListEntry& entry);

// The notice shown for a matching line with unreadable prices: 27 to 29 columns, so that
// it fills the description and stays on the row whatever the line number.
std::string UnreadablePriceNotice(long line_number);
