#include "decimal_parse.h"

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

// 10^k for k = 0..22, each exact in double.
struct DoublePowersOfTen {
  double value[23];
  constexpr DoublePowersOfTen() : value() {
    double p = 1;
    for (int k = 0; k <= 22; ++k, p *= 10) value[k] = p;
  }
};
constexpr DoublePowersOfTen kDoublePowers;

// The nearest doubles of 10^-k for k = 0..22.
struct DoubleInversePowersOfTen {
  double value[23];
  constexpr DoubleInversePowersOfTen() : value() {
    for (int k = 0; k <= 22; ++k) value[k] = 1.0 / kDoublePowers.value[k];
  }
};
constexpr DoubleInversePowersOfTen kInversePowers;

// 5^k for k = 0..22.
constexpr std::uint64_t kPowersOfFive[23] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull, 9765625ull,
    48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull, 152587890625ull,
    762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull, 476837158203125ull,
    2384185791015625ull};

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

namespace {

std::uint64_t BitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The low 13 bits of a double: what Money's 40 bits drop of it.
std::uint64_t DroppedBits(double v) { return BitsOf(v) & 0x1FFF; }

}  // namespace

bool FastParseMoney(std::string_view text, double& value) {
  if constexpr (LDBL_MANT_DIG < 64) return false;
  Decimal d;
  // 10^15 < 2^53: m is an exact double.
  if (!ScanTwoDecimals(text, d) && !ScanDecimal(text, 15, d = Decimal{})) return false;
  return FastMoneyOf(d.negative, d.m, d.power, value);
}

bool FastMoneyOf(bool negative, std::uint64_t digits, int power, double& value) {
  if constexpr (LDBL_MANT_DIG < 64) return false;
  if (digits >= (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
  const double m = static_cast<double>(digits);
  // A multiplication by the nearest double of 10^-k is off the exact value by less than
  // two units of the last place, which decides the 40 bits unless the dropped bits are
  // within a few units of their halfway point 0x1000.
  double v = power >= 0 ? m * kDoublePowers.value[power] : m * kInversePowers.value[-power];
  if (DroppedBits(v) - 0xFFC <= 8) {
    // There, the correctly rounded quotient decides, when its dropped bits are at least a
    // unit off the halfway point or it is the exact value (m / 10^k is exact when 5^k
    // divides m, m * 10^k when it stays below 2^53): then an exact half goes away from zero.
    if (power < 0) v = m / kDoublePowers.value[-power];
    const bool exact = power < 0 ? digits % kPowersOfFive[-power] == 0 : v < 9007199254740992.0;
    if (DroppedBits(v) - 0xFFF <= 2 && !exact) return false;
  }
  std::uint64_t bits = BitsOf(v);
  bits = (bits & ~std::uint64_t{0x1FFF}) + ((bits & 0x1FFF) >= 0x1000 ? 0x2000 : 0);
  std::memcpy(&v, &bits, sizeof v);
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
