/*
 * Cuts a price-list line into its fields with one reader moving left to right, so the order of the
 * reads is the column order.
 */
#include "common/data/price_list.h"

#include "common/data/text_file.h"

namespace {

constexpr std::size_t kDescriptionWidth = 27;

bool ReadPriceOnLine(TextReader& in, Money& price) {
  in.SkipBlanks();
  if (in.AtLineEnd()) return false;
  try {
    price = in.ReadReal();
    return true;
  } catch (const DataFileError&) {
    return false;
  }
}

}  // namespace

bool ParseCounterPriceLine(const std::string& line, PriceListEntry& entry) {
  TextReader in = TextReader::FromBytes(line, kPriceListFileName);
  entry.ArticleCode = in.ReadField(kPriceListCodeWidth);
  entry.ArticleDescription = in.ReadField(kDescriptionWidth);
  Money wholesale, sales;
  bool readable = ReadPriceOnLine(in, wholesale) && ReadPriceOnLine(in, sales);
  // One bad price zeroes both: 12.50 with no second number gives 0 and 0, not a half-filled pair.
  entry.WholesalePrice = readable ? wholesale : Money();
  entry.SalesPrice = readable ? sales : Money();
  return readable;
}
