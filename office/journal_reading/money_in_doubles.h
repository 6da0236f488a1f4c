#pragma once
// Money arithmetic in doubles, for long passes that add up many amounts (the journal
// fold). Every Money value has 40 significant bits, so it is a double. Money computes at
// 64 bits and rounds to 40; a double result within half its last unit of the exact one
// gives the same 40-bit value, except right at a halfway point, where only an exact
// result is sure. Each step says when it cannot be sure (near a halfway point, near the
// ends of the range, a product that may not fit), and the caller then takes Money's own
// path for it.

#include <cstdint>

#include "common/data/forty_bit_rounding.h"

namespace money_in_doubles {

// The exact value v rounded to 40 significant bits, ties away from zero; false when v
// is zero's neighbour or near the ends of the range (subnormal, huge, not finite).
inline bool RoundTo40(double v, double& out) {
  if (v == 0) {
    out = v;
    return true;
  }
  if (!forty_bits::FarFromRangeEnds(v)) return false;
  out = forty_bits::RoundTiesAway(v);
  return true;
}

// Rounds a double d that lies within half a unit of its last place of an exact value X
// (d is X rounded to a double) as Money rounds X at 64 bits and then to 40: d's low 13
// bits tell it, unless they lie within a unit of the halfway point, where the 64-bit
// value in between may fall either side. False then, and near the ends of the range.
inline bool RoundNearTo40(double d, double& out) {
  const std::uint64_t rest = forty_bits::DroppedBits(d);
  if (rest >= forty_bits::kHalf - 1 && rest <= forty_bits::kHalf + 1) return false;
  return RoundTo40(d, out);
}

// Money(a + b) for Money values a and b.
inline bool Sum(double a, double b, double& out) {
  const double s = a + b;
  if (RoundNearTo40(s, out)) return true;
  // Near the halfway point only an exact sum (the two-sum error is zero) is sure.
  const double b_part = s - a;
  const double error = (a - (s - b_part)) + (b - b_part);
  return error == 0 && RoundTo40(s, out);
}

// The product of a Money value and a whole quantity, exactly; false when it may not fit
// (40 + 13 bits fill a double's 53).
inline bool Product(double money, long quantity, double& out) {
  if (quantity <= -8192 || quantity >= 8192) return false;
  out = money * static_cast<double>(quantity);
  return true;
}

}  // namespace money_in_doubles
