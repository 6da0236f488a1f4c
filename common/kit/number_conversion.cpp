#include "common/kit/number_conversion.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1-based position of index i.
int PositionOf(std::size_t i) { return static_cast<int>(i) + 1; }
}  // namespace

int ConvertWholeNumber(std::string_view text, std::int16_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  // The magnitude a negative number may reach is one more than a positive one's.
  const long limit = negative ? 32768 : 32767;
  const std::size_t first_digit = i;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return PositionOf(i);
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return PositionOf(i);
  }
  if (i == first_digit) return PositionOf(i);  // nothing after the sign or '$'
  value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return 0;
}

int ConvertRealNumber(std::string_view text, long double& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool mantissa_seen = false;
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
    mantissa_seen = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa_seen = true;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (!mantissa_seen) return PositionOf(i);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent_digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponent_digits) return PositionOf(i);
  }
  if (i < text.size()) return PositionOf(i);
  // The text is now plain decimal notation, which strtold reads in full; an exponent
  // beyond the range gives an infinity, which the amount limit refuses. The C locale
  // keeps the decimal point a point whatever locale the terminal backend set.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string number(text.substr(start));
  value = strtold_l(number.c_str(), nullptr, c_locale);
  return 0;
}
