#include "decimal_parse.h"

#include <cfloat>
#include <cstdint>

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

}  // namespace

bool FastParseReal(std::string_view text, long double& value) {
  // The exactness argument needs a significand of at least 64 bits.
  if constexpr (LDBL_MANT_DIG < 64) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t m = 0;
  int significant = 0, digits = 0, scale = 0;  // scale: digits after the point
  auto take_digit = [&](char c) {
    ++digits;
    if (m == 0 && c == '0') return true;  // a leading zero adds no significant digit
    if (++significant > kMaxDigits) return false;
    m = m * 10 + static_cast<unsigned>(c - '0');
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
  if (p != end) return false;
  const int power = exponent - scale;
  long double v;
  if (m == 0) {
    v = 0;
  } else if (power >= 0 && power <= kMaxPower) {
    v = static_cast<long double>(m) * kPowers.value[power];
  } else if (power < 0 && -power <= kMaxPower) {
    v = static_cast<long double>(m) / kPowers.value[-power];
  } else {
    return false;
  }
  value = negative ? -v : v;
  return true;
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
