#pragma once
// Money's rounding to 40 significant bits, done on the bits of a double. A value of 40
// significant bits is a double whose lowest 13 significand bits are zero, so a double is
// rounded to 40 bits by rounding those 13 bits off. Money (money.cpp), the fast reading
// of amounts (decimal_parse.h) and the sums in doubles (money_in_doubles.h) all round so.
//
// Example: 0.1 as a double has the dropped bits 0x199A, more than half a unit of bit 13
// (0x1000): its 40-bit value is that double with them cleared and one unit added.

#include <cstdint>
#include <cstring>

namespace forty_bits {

inline constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;  // the 13 bits
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;           // half a 40-bit unit

inline std::uint64_t Bits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The low 13 bits of a double: what the 40 bits drop of it.
inline std::uint64_t DroppedBits(double v) { return Bits(v) & kDropped; }

// Away from zero, subnormals and the top of the range (and not infinite or NaN), where
// rounding off the dropped bits is the whole of the rounding.
inline bool FarFromRangeEnds(double v) {
  const unsigned biased = (Bits(v) >> 52) & 0x7FFu;
  return biased > 64 && biased < 0x7FFu - 64;
}

// v with its dropped bits cleared, one unit of bit 13 added when up. The unit carries into
// the exponent when the significand is full: the next power of two, as it should be. The
// sign bit is untouched, so up is away from zero.
inline double RoundOff(double v, bool up) {
  const std::uint64_t bits = (Bits(v) & ~kDropped) + (up ? kDropped + 1 : 0);
  double rounded;
  std::memcpy(&rounded, &bits, sizeof rounded);
  return rounded;
}

// v, an exact value, rounded to 40 bits with ties away from zero.
inline double RoundTiesAway(double v) { return RoundOff(v, DroppedBits(v) >= kHalf); }

// The exact value hi + lo, held as its nearest double hi and the rest lo, rounded to 40
// bits with ties away from zero; for an hi far from the range ends. lo decides only an
// hi that lies exactly halfway: lo toward zero makes it a hair less than half.
inline double RoundPairTiesAway(double hi, double lo) {
  const std::uint64_t rest = DroppedBits(hi);
  const bool lo_toward_zero = hi > 0 ? lo < 0 : lo > 0;
  return RoundOff(hi, rest > kHalf || (rest == kHalf && !lo_toward_zero));
}

}  // namespace forty_bits
