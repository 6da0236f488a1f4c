#pragma once
// What a reading of the price list gave, as one text to compare: every entry's fields
// (the prices by their bits) or the error with its file, line, reason and words. The
// reading on the bytes and the text-file reader's must give the same.

#include <cstring>
#include <string>
#include <vector>

#include "common/data/text_file.h"
#include "office/stock_article.h"

inline std::string PriceListReading(std::vector<office::StockArticle> (*read)(const std::string&),
                                    const std::string& path) {
  std::string out;
  try {
    for (const office::StockArticle& e : read(path)) {
      const long double prices[2] = {e.WholesalePrice.Value(), e.SalesPrice.Value()};
      char bits[2 * 10];  // the value bits of each long double, its padding left out
      for (int k = 0; k < 2; ++k) std::memcpy(bits + 10 * k, &prices[k], 10);
      out += "[" + e.ArticleCode.Text() + "|" + std::string(bits, sizeof bits) + "|" +
             std::to_string(e.TrailingNumber) + "]";
    }
  } catch (const DataFileError& e) {
    out += "error " + e.file + " " + std::to_string(e.line) + " " + std::to_string(static_cast<int>(e.reason)) + " " +
           e.what_failed + " / " + e.what();
  }
  return out;
}
