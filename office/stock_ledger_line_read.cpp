#include "office/stock_ledger_line_read.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/data/text_file.h"

namespace office {
namespace {

// From column 7 to the end of the wholesale price: the trailing number, the run quantity,
// the cumulative quantity and the wholesale price.
constexpr std::size_t kFieldsFrom = kStockLedgerCodeWidth;
constexpr std::size_t kWidths[4] = {4, 8, 8, 10};
constexpr int kCumulative = 2;
constexpr int kWholesale = 3;
// Widened fields beyond this are no line the stock pass wrote.
constexpr std::size_t kMostWidening = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Digits as a number is written: no leading zero but in "0".
bool IsWrittenDigits(std::string_view d) {
  if (d.empty() || (d.size() > 1 && d[0] == '0')) return false;
  for (char c : d)
    if (!IsDigit(c)) return false;
  return true;
}

bool IsWrittenWhole(std::string_view t) {
  if (!t.empty() && t[0] == '-') return t != "-0" && IsWrittenDigits(t.substr(1));
  return IsWrittenDigits(t);
}

// An amount with exactly two decimals.
bool IsWrittenAmount(std::string_view t) {
  if (t.size() < 4 || t[t.size() - 3] != '.' || !IsDigit(t[t.size() - 2]) || !IsDigit(t.back())) return false;
  std::string_view whole = t.substr(0, t.size() - 3);
  if (!whole.empty() && whole[0] == '-') whole.remove_prefix(1);
  return IsWrittenDigits(whole);
}

// A field as the writer leaves it: in its own width, blanks and then the number up to the
// field's end; wider than that, the number alone.
bool FieldHolds(std::string_view field, std::size_t width, bool amount, std::string_view& number) {
  if (field.size() < width) return false;
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos || (field.size() > width && first != 0)) return false;
  number = field.substr(first);
  return amount ? IsWrittenAmount(number) : IsWrittenWhole(number);
}

// Field k of the fields from column 7, at the given width, holds a number as written.
bool FieldAt(std::string_view fields, std::size_t at, std::size_t width, int k, std::string_view& number) {
  return at + width <= fields.size() &&
         FieldHolds(fields.substr(at, width), kWidths[k], k == kWholesale, number);
}

// The four fields at their own widths, as nearly every line stands.
bool ReadInColumns(std::string_view fields, long& cumulative) {
  std::string_view numbers[4];
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    if (!FieldAt(fields, at, kWidths[k], k, numbers[k])) return false;
    at += kWidths[k];
  }
  return ParseWhole(numbers[kCumulative], cumulative);
}

// The numbers between blanks, as hand-edited lines hold them: three whole numbers, the
// third the cumulative quantity. Where the stock pass wrote the line, this reading only
// succeeds when no field ran into the next (a glued field puts a point into one of the
// three). read: why it does not succeed.
bool ReadBetweenBlanks(std::string_view rest, long& cumulative, StockLedgerLineRead& read) {
  static const char* const kNames[] = {"the trailing number", "the run quantity", "the cumulative quantity"};
  std::size_t at = 0;
  for (const char* name : kNames) {
    while (at < rest.size() && IsBlank(rest[at])) ++at;
    const std::size_t start = at;
    while (at < rest.size() && !IsBlank(rest[at])) ++at;
    const std::string_view token = rest.substr(start, at - start);
    if (token.empty()) {
      read.reason = DataFileError::Reason::kNumberMissing;
      read.error = std::string(name) + " is missing";
      return false;
    }
    if (!ParseWhole(token, cumulative)) {
      read.reason = DataFileError::Reason::kNotANumber;
      read.error = "\"" + std::string(token) + "\" is not a whole number";
      return false;
    }
  }
  return true;
}

// The cumulative quantity by every split of the fields up to the wholesale price's two
// decimals that the writer could have made, each field tried only behind fields before it
// that hold a number.
std::vector<long> ReadingsOfWidenedFields(std::string_view fields) {
  std::vector<long> readings;
  const std::size_t least = kWidths[0] + kWidths[1] + kWidths[2] + kWidths[3];
  if (fields.size() < least || fields.size() - least > kMostWidening) return readings;
  const std::size_t extra = fields.size() - least;
  std::string_view number;
  for (std::size_t a = 0; a <= extra; ++a) {
    const std::size_t d_at = kWidths[0] + a;
    if (!FieldAt(fields, 0, d_at, 0, number)) continue;
    for (std::size_t b = 0; a + b <= extra; ++b) {
      const std::size_t k_at = d_at + kWidths[1] + b;
      if (!FieldAt(fields, d_at, k_at - d_at, 1, number)) continue;
      for (std::size_t c = 0; a + b + c <= extra; ++c) {
        const std::size_t w_at = k_at + kWidths[2] + c;
        std::string_view k_number;
        long k = 0;
        if (FieldAt(fields, k_at, w_at - k_at, 2, k_number) && FieldAt(fields, w_at, fields.size() - w_at, 3, number) &&
            ParseWhole(k_number, k)) {
          readings.push_back(k);
        }
      }
    }
  }
  return readings;
}

// The column of width bytes at p holds blanks and then a whole number as written; its
// value. A column is at most 8 wide, so the value fits.
bool WholeInColumn(const char* p, std::size_t width, long& value) {
  const char* const end = p + width;
  while (p != end && *p == ' ') ++p;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  // Digits as a number is written: at least one, no leading zero but in "0", no "-0".
  if (p == end || (*p == '0' && (end - p > 1 || negative))) return false;
  long v = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    v = v * 10 + static_cast<long>(digit);
  }
  value = negative ? -v : v;
  return true;
}

// The same for an amount with exactly two decimals.
bool AmountInColumn(const char* p, std::size_t width) {
  long whole;
  const char* const point = p + width - 3;
  if (*point != '.' || !IsDigit(point[1]) || !IsDigit(point[2])) return false;
  // The whole part alone is a whole number as written, but "-0" may stand before decimals.
  const char* const first = std::find_if(p, point, [](char c) { return c != ' '; });
  if (point - first == 2 && first[0] == '-' && first[1] == '0') return true;
  return first != point && WholeInColumn(first, static_cast<std::size_t>(point - first), whole);
}

}  // namespace

bool ReadStockLedgerLineInColumns(std::string_view line, std::int64_t& cumulative) {
  constexpr std::size_t kTrailingAt = kFieldsFrom;
  constexpr std::size_t kRunAt = kTrailingAt + kWidths[0];
  constexpr std::size_t kCumulativeAt = kRunAt + kWidths[1];
  constexpr std::size_t kWholesaleAt = kCumulativeAt + kWidths[2];
  if (line.size() < kWholesaleAt + kWidths[kWholesale]) return false;
  const char* const p = line.data();
  long trailing, run, k;
  if (!WholeInColumn(p + kTrailingAt, kWidths[0], trailing) || !WholeInColumn(p + kRunAt, kWidths[1], run) ||
      !WholeInColumn(p + kCumulativeAt, kWidths[kCumulative], k) ||
      !AmountInColumn(p + kWholesaleAt, kWidths[kWholesale])) {
    return false;
  }
  cumulative = k;
  return true;
}

StockLedgerLineRead ReadStockLedgerLine(std::string_view line) {
  StockLedgerLineRead read;
  read.code = line.substr(0, kFieldsFrom);
  const std::string_view rest = line.substr(read.code.size());
  long cumulative = 0;
  // The plain case: every field in its own columns.
  if (ReadInColumns(rest, cumulative)) {
    read.ok = true;
    read.cumulative = cumulative;
    return read;
  }
  if (ReadBetweenBlanks(rest, cumulative, read)) {
    read.ok = true;
    read.cumulative = cumulative;
    return read;
  }
  // Fields that ran into each other. The first point after the code is the wholesale
  // price's.
  const std::size_t point = rest.find('.');
  if (point == std::string_view::npos || point + 3 > rest.size()) return read;
  const std::vector<long> readings = ReadingsOfWidenedFields(rest.substr(0, point + 3));
  if (readings.empty()) return read;
  for (long k : readings) {
    if (k != readings.front()) {
      read.reason = DataFileError::Reason::kAmbiguous;
      read.error = "the cumulative quantity runs into the fields beside it and cannot be told apart";
      return read;
    }
  }
  read.ok = true;
  read.error.clear();
  read.cumulative = readings.front();
  return read;
}

}  // namespace office
