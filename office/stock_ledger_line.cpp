#include "office/stock_ledger_line.h"

#include <cmath>
#include <cstring>

#include "common/data/decimal_write.h"
#include "common/data/forty_bit_rounding.h"
#include "common/data/money.h"
#include "common/kit/screen_kit.h"

namespace office {
namespace {

// The widths of the columns, as the reader of the old ledger takes them apart.
constexpr int kCodeWidth = 6;
constexpr int kTrailingWidth = 4;
constexpr int kQuantityWidth = 8;
constexpr int kPriceWidth = 10;
constexpr int kWorthWidth = 13;
constexpr const char kBar[] = "   |";

// The Money value as the double it is; false for one outside a double's range.
bool AsDouble(long double value, double& d) {
  d = static_cast<double>(value);
  return static_cast<long double>(d) == value;
}

// Money(price * quantity) in doubles, when that is sure. A price has 40 significant bits
// and a quantity below 2^24 at most 24, so the product Money takes at 64 bits is exact;
// the fused multiply-add gives the same exact value as a double and its rest, which round
// to 40 bits as Money rounds. False for the rest (large quantities, prices near the ends
// of the range).
bool WorthInDoubles(double price, std::int64_t quantity, double& worth) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 24;
  if (quantity <= -kLimit || quantity >= kLimit) return false;
  if (price != 0 && !forty_bits::FarFromRangeEnds(price)) return false;
  const double q = static_cast<double>(quantity);
  const double hi = price * q;
  if (hi == 0) {  // a zero price or quantity: the zero of the 64-bit product, sign and all
    worth = hi;
    return true;
  }
  if (!forty_bits::FarFromRangeEnds(hi)) return false;
  worth = forty_bits::RoundPairTiesAway(hi, std::fma(price, q, -hi));
  return true;
}

// The price and its worth for the quantity as doubles; false when one is none.
bool PriceAndWorth(const Money& price, std::int64_t quantity, double amounts[2]) {
  if (!AsDouble(price.Value(), amounts[0])) return false;
  if (WorthInDoubles(amounts[0], quantity, amounts[1])) return true;
  return AsDouble(Money(price * static_cast<long double>(quantity)).Value(), amounts[1]);
}

// The field that ends at end and starts at start made width wide: the buffer is blank
// already, so a shorter text needs only its start moved.
char* PadBefore(char* start, char* end, int width) { return end - start < width ? end - width : start; }

// The longest line ShortLineBefore writes: CR LF, four amounts, the bar, two 64-bit
// quantities, a 32-bit trailing number and the code, each field at most as wide as its
// longest text.
constexpr int kTrailingTextMost = 11;  // "-2147483648"
static_assert(kWorthWidth <= kMoneyTextBeforeMost && kQuantityWidth <= kWholeTextMost &&
              kTrailingWidth <= kTrailingTextMost);
constexpr std::size_t kShortLineMost =
    2 + 4 * kMoneyTextBeforeMost + (sizeof kBar - 1) + 2 * kWholeTextMost + kTrailingTextMost + kCodeWidth;

// The line written backwards from the end of the buffer, which is all blanks; null when an
// amount has no short text or the code is longer than its column.
char* ShortLineBefore(char* end, const StockArticle& article, std::int64_t run_quantity, std::int64_t cumulative) {
  if (article.ArticleCode.size() > static_cast<std::size_t>(kCodeWidth)) return nullptr;
  char* p = end;
  *--p = '\n';
  *--p = '\r';
  // The sales side first: the line is written from its end.
  double amounts[2][2];
  if (!PriceAndWorth(article.SalesPrice, run_quantity, amounts[0]) ||
      !PriceAndWorth(article.WholesalePrice, run_quantity, amounts[1])) {
    return nullptr;
  }
  for (int side = 0; side < 2; ++side) {
    char* field_end = p;
    if (!(p = MoneyTextBefore(p, amounts[side][1]))) return nullptr;
    p = PadBefore(p, field_end, kWorthWidth);
    field_end = p;
    if (!(p = MoneyTextBefore(p, amounts[side][0]))) return nullptr;
    p = PadBefore(p, field_end, kPriceWidth);
    if (side == 0) {
      p -= sizeof kBar - 1;
      std::memcpy(p, kBar, sizeof kBar - 1);
    }
  }
  const std::int64_t wholes[3] = {cumulative, run_quantity, article.TrailingNumber};
  const int widths[3] = {kQuantityWidth, kQuantityWidth, kTrailingWidth};
  for (int k = 0; k < 3; ++k) {
    char* const field_end = p;
    p = PadBefore(WholeBefore(p, wholes[k]), field_end, widths[k]);
  }
  char* const field_end = p;
  p -= article.ArticleCode.size();
  std::memcpy(p, article.ArticleCode.data(), article.ArticleCode.size());
  return PadBefore(p, field_end, kCodeWidth);
}

}  // namespace

void AppendStockLedgerLineByTexts(std::string& ledger, const StockArticle& article, std::int64_t run_quantity,
                                  std::int64_t cumulative) {
  const Money wholesale_value = article.WholesalePrice * static_cast<long double>(run_quantity);
  const Money sales_value = article.SalesPrice * static_cast<long double>(run_quantity);
  ledger += PadLeft(article.ArticleCode, kCodeWidth);
  ledger += IntText(article.TrailingNumber, kTrailingWidth);
  ledger += IntText(run_quantity, kQuantityWidth);
  ledger += IntText(cumulative, kQuantityWidth);
  ledger += MoneyText(article.WholesalePrice, kPriceWidth);
  ledger += MoneyText(wholesale_value, kWorthWidth);
  ledger += kBar;
  ledger += MoneyText(article.SalesPrice, kPriceWidth);
  ledger += MoneyText(sales_value, kWorthWidth);
  ledger += "\r\n";
}

void AppendStockLedgerLine(std::string& ledger, const StockArticle& article, std::int64_t run_quantity,
                           std::int64_t cumulative) {
  char buffer[kShortLineMost];
  std::memset(buffer, ' ', sizeof buffer);
  char* const end = buffer + sizeof buffer;
  if (const char* start = ShortLineBefore(end, article, run_quantity, cumulative)) {
    ledger.append(start, static_cast<std::size_t>(end - start));
  } else {
    AppendStockLedgerLineByTexts(ledger, article, run_quantity, cumulative);
  }
}

std::string FormatStockLedgerLine(const StockArticle& article, std::int64_t run_quantity,
                                  std::int64_t cumulative) {
  std::string line;
  AppendStockLedgerLine(line, article, run_quantity, cumulative);
  return line;
}

}  // namespace office
