#pragma once
// PRICELST.EVC: one article per line. Code in columns 1-6, description in 7-33, two
// blanks, then wholesale price, sales price and a trailing whole number. Both programs
// end the list at a ^Z and pass over the empty lines that close it (text_file.h).

#include <cstddef>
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

inline constexpr const char* kPriceListFileName = "PRICELST.EVC";
inline constexpr std::size_t kPriceListCodeWidth = 6;

// The counter's reading of one line (without its line end): code of 6, description of 27,
// then the two prices, each on this line. False when a price is missing or unreadable;
// the code and description are filled either way.
bool ParseCounterPriceLine(const std::string& line, PriceListEntry& entry);
