#pragma once
// Fast reading of the decimal numbers of the data files, for the texts that need no care.
//
// A real of at most 19 significant digits is an exact 64-bit integer m, and 10^k is exact
// in long double for k <= 27, so one multiplication or division m * 10^e (|e| <= 27)
// rounds once, to the nearest long double, like the library's conversion does. Every
// other text (longer digit strings, large exponents, anything that is no number at all)
// is left to the library: these functions then return false and change nothing, and the
// caller asks ParseReal / ParseWhole (text_file.h), which decide it.

#include <cfloat>
#include <cstdint>
#include <string_view>

#include "common/data/forty_bit_rounding.h"

// A signed decimal with an optional point and exponent; true when read here.
bool FastParseReal(std::string_view text, long double& value);
// Money(the real of the text) as a double (a Money value has 40 bits, so it is one),
// without long double arithmetic: for at most 15 significant digits and a power of ten
// up to 22, m / 10^k is the correctly rounded double d, and d's low 13 bits tell the
// 40-bit rounding of the exact value unless they lie within a unit of the halfway
// point, when this declines and the caller takes Money(ParseReal).
bool FastParseMoney(std::string_view text, double& value);
// The same for a decimal already taken apart: (-1 if negative) * digits * 10^power.
// Inline: it runs for every amount of the journal.
inline bool FastMoneyOf(bool negative, std::uint64_t digits, int power, double& value);
// A signed whole number of at most 18 digits; true when read here.
bool FastParseWhole(std::string_view text, long& value);

namespace decimal_parse_detail {

// 10^k for k = 0..22, each exact in double, and their nearest inverses.
struct DoublePowersOfTen {
  double value[23];
  double inverse[23];
  constexpr DoublePowersOfTen() : value(), inverse() {
    double p = 1;
    for (int k = 0; k <= 22; ++k, p *= 10) {
      value[k] = p;
      inverse[k] = 1.0 / p;
    }
  }
};
inline constexpr DoublePowersOfTen kDoublePowers;

// 5^k for k = 0..22.
inline constexpr std::uint64_t kPowersOfFive[23] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull, 9765625ull,
    48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull, 152587890625ull,
    762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull, 476837158203125ull,
    2384185791015625ull};

}  // namespace decimal_parse_detail

inline __attribute__((always_inline)) bool FastMoneyOf(bool negative, std::uint64_t digits, int power, double& value) {
  using namespace decimal_parse_detail;
  using forty_bits::DroppedBits;
  using forty_bits::kHalf;
  if constexpr (LDBL_MANT_DIG < 64) return false;
  if (digits >= (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
  const double m = static_cast<double>(digits);
  // A multiplication by the nearest double of 10^-k is off the exact value by less than
  // two units of the last place, which decides the 40 bits unless the dropped bits are
  // within a few units of their halfway point 0x1000.
  double v = power >= 0 ? m * kDoublePowers.value[power] : m * kDoublePowers.inverse[-power];
  if (DroppedBits(v) - (kHalf - 4) <= 8) {
    // There, the correctly rounded quotient decides, when its dropped bits are at least a
    // unit off the halfway point or it is the exact value (m / 10^k is exact when 5^k
    // divides m, m * 10^k when it stays below 2^53): then an exact half goes away from zero.
    if (power < 0) v = m / kDoublePowers.value[-power];
    const bool exact = power < 0 ? digits % kPowersOfFive[-power] == 0 : v < 9007199254740992.0;
    if (DroppedBits(v) - (kHalf - 1) <= 2 && !exact) return false;
  }
  v = forty_bits::RoundTiesAway(v);
  value = negative ? -v : v;
  return true;
}
