#include "common/data/decimal_parse.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxDigits = 19;   // 10^19 - 1 < 2^64: the digits are an exact integer
constexpr int kMaxPower = 27;    // 5^27 < 2^64: 10^27 is exact in a 64-bit significand
constexpr int kExponentCap = 10000;

// 10^k for k = 0..27, each exact in long double.
struct PowersOfTen {
  long double value[kMaxPower + 1];
  constexpr PowersOfTen() : value() {
    long double p = 1;
    for (int k = 0; k <= kMaxPower; ++k, p *= 10) value[k] = p;
  }
};
constexpr PowersOfTen kPowers;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text as sign, digits m (at most max_digits significant) and power of ten; false
// when it is no plain decimal or has more digits.
struct Decimal {
  bool negative = false;
  std::uint64_t m = 0;
  int power = 0;
};

bool ScanDecimal(std::string_view text, int max_digits, Decimal& d) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
  int significant = 0, digits = 0, scale = 0;  // scale: digits after the point
  auto take_digit = [&](char c) {
    ++digits;
    if (d.m == 0 && c == '0') return true;  // a leading zero adds no significant digit
    if (++significant > max_digits) return false;
    d.m = d.m * 10 + static_cast<unsigned>(c - '0');
    return true;
  };
  for (; p != end && IsDigit(*p); ++p)
    if (!take_digit(*p)) return false;
  if (p != end && *p == '.') {
    for (++p; p != end && IsDigit(*p); ++p, ++scale)
      if (!take_digit(*p)) return false;
  }
  if (digits == 0) return false;
  int exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative_exponent = false;
    if (p != end && (*p == '+' || *p == '-')) negative_exponent = *p++ == '-';
    if (p == end || !IsDigit(*p)) return false;
    for (; p != end && IsDigit(*p); ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > kExponentCap) return false;
    }
    if (negative_exponent) exponent = -exponent;
  }
  d.power = exponent - scale;
  return p == end;
}

// The amounts of the journal are written with two decimals: "-12.50" is read straight.
bool ScanTwoDecimals(std::string_view text, Decimal& d) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && *p == '-') d.negative = *p++ == '-';
  const char* const point = end - 3;
  if (point - p < 1 || point - p > 13 || *point != '.') return false;
  std::uint64_t m = 0;
  for (; p != point; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit > 9) return false;
    m = m * 10 + digit;
  }
  const unsigned tens = static_cast<unsigned char>(point[1]) - '0';
  const unsigned units = static_cast<unsigned char>(point[2]) - '0';
  if (tens > 9 || units > 9) return false;
  d.m = m * 100 + tens * 10 + units;
  d.power = -2;
  return true;
}

}  // namespace

bool FastParseReal(std::string_view text, long double& value) {
  // The exactness argument needs a significand of at least 64 bits.
  if constexpr (LDBL_MANT_DIG < 64) return false;
  Decimal d;
  if (!ScanDecimal(text, kMaxDigits, d)) return false;
  long double v;
  if (d.m == 0) {
    v = 0;
  } else if (d.power >= 0 && d.power <= kMaxPower) {
    v = static_cast<long double>(d.m) * kPowers.value[d.power];
  } else if (d.power < 0 && -d.power <= kMaxPower) {
    v = static_cast<long double>(d.m) / kPowers.value[-d.power];
  } else {
    return false;
  }
  value = d.negative ? -v : v;
  return true;
}

bool FastParseMoney(std::string_view text, double& value) {
  if constexpr (LDBL_MANT_DIG < 64) return false;
  Decimal d;
  // 10^15 < 2^53: m is an exact double.
  if (!ScanTwoDecimals(text, d) && !ScanDecimal(text, 15, d = Decimal{})) return false;
  return FastMoneyOf(d.negative, d.m, d.power, value);
}

bool FastParseWhole(std::string_view text, long& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || end - p > 18) return false;
  long v = 0;
  for (; p != end; ++p) {
    if (!IsDigit(*p)) return false;
    v = v * 10 + (*p - '0');
  }
  value = negative ? -v : v;
  return true;
}
