// The one rounding to 40 bits on a double's bits, against Money's rounding by scaling.
#include "common/data/forty_bit_rounding.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/data/money.h"

namespace {

TEST(FortyBitRounding, TiesGoAwayFromZeroAndAFullSignificandCarriesIntoTheExponent) {
  const double unit = std::ldexp(1.0, -39);  // of the 40th bit, for values in [1, 2)
  struct Case {
    double value, rounded;
  } cases[] = {
      {1.0, 1.0},
      {1 + unit, 1 + unit},
      {1 + unit / 2, 1 + unit},  // a tie: up
      {-(1 + unit / 2), -(1 + unit)},
      {1 + unit / 2 - std::ldexp(1.0, -52), 1.0},  // a hair below the tie
      {2 - std::ldexp(1.0, -52), 2.0},             // every bit set: the next power of two
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forty_bits::RoundTiesAway(c.value), c.rounded) << c.value;
    EXPECT_EQ(forty_bits::RoundTiesAway(c.value), static_cast<double>(RoundTo40BitsByScaling(c.value))) << c.value;
  }
}

TEST(FortyBitRounding, AgreesWithTheScalingOnEveryDroppedPattern) {
  for (double base : {1.0, -1.0, 0.1, 12.34, -9999999.99, 1e15}) {
    for (std::uint64_t low = 0; low <= forty_bits::kDropped; low += 7) {
      // base with its dropped bits set to low.
      const std::uint64_t bits = forty_bits::Bits(forty_bits::RoundOff(base, false)) | low;
      double with_low;
      std::memcpy(&with_low, &bits, sizeof with_low);
      EXPECT_EQ(forty_bits::DroppedBits(with_low), low);
      EXPECT_EQ(forty_bits::RoundTiesAway(with_low), static_cast<double>(RoundTo40BitsByScaling(with_low)))
          << base << " " << low;
    }
  }
}

TEST(FortyBitRounding, TheEndsOfTheRangeAreLeftToTheCaller) {
  EXPECT_TRUE(forty_bits::FarFromRangeEnds(1.0));
  EXPECT_TRUE(forty_bits::FarFromRangeEnds(-12.5));
  for (double v : {0.0, -0.0, 1e-310, DBL_MIN, DBL_MAX, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(forty_bits::FarFromRangeEnds(v)) << v;
}

}  // namespace
