// The two number conversions of the line fields: what converts, the value, and the
// position reported for each kind of bad text.
#include "common/kit/number_conversion.h"

#include <gtest/gtest.h>

namespace {

// Decimal and '$' hex whole numbers in the 16-bit range; the position of the first
// character that stops the conversion otherwise, including the digit that overflows.
TEST(NumberConversion, WholeNumbers) {
  constexpr std::int16_t kUntouched = 4321;
  struct Case {
    const char* text;
    int error;
    std::int16_t value;
  } cases[] = {
      {"999", 0, 999},      {"0", 0, 0},          {"-3", 0, -3},        {"+12", 0, 12},
      {"  7", 0, 7},        {"$1F", 0, 31},       {"$ff", 0, 255},      {"-$10", 0, -16},
      {"32767", 0, 32767},  {"-32768", 0, -32768}, {"$7FFF", 0, 32767}, {"0000000001", 0, 1},
      {"32768", 5, kUntouched}, {"-32769", 6, kUntouched}, {"70000", 5, kUntouched},
      {"$8000", 5, kUntouched}, {"$FFFF", 5, kUntouched},
      {"", 1, kUntouched},  {"-", 2, kUntouched}, {"$", 2, kUntouched}, {"   ", 4, kUntouched},
      {"12 ", 3, kUntouched}, {" 1 2", 3, kUntouched}, {"+-1", 2, kUntouched},
      {"1.5", 2, kUntouched}, {"abc", 1, kUntouched}, {"$G", 2, kUntouched},
      {"12,5", 3, kUntouched},
  };
  for (const Case& c : cases) {
    std::int16_t value = kUntouched;
    EXPECT_EQ(ConvertWholeNumber(c.text, value), c.error) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// Sign, digits, decimal point and exponent; anything after them, trailing blanks
// included, is refused at its position.
TEST(NumberConversion, RealNumbers) {
  constexpr long double kUntouched = -77.0L;
  struct Case {
    const char* text;
    int error;
    long double value;
  } cases[] = {
      {"12.50", 0, 12.5L},  {"1.5E2", 0, 150.0L},  {"1.5e-2", 0, 0.015L}, {"-3.25", 0, -3.25L},
      {"+4", 0, 4.0L},      {"  8.1", 0, 8.1L},    {".5", 0, 0.5L},       {"12.", 0, 12.0L},
      {"1E+3", 0, 1000.0L}, {"12.345", 0, 12.345L}, {"9999999.99", 0, 9999999.99L},
      {"12,50", 3, kUntouched}, {"12.50 ", 6, kUntouched}, {"", 1, kUntouched},
      {"-", 2, kUntouched},  {"E5", 1, kUntouched},  {"1E", 3, kUntouched},
      {"1E+", 4, kUntouched}, {"1.2.3", 4, kUntouched}, {"abc", 1, kUntouched},
      {"1e5x", 4, kUntouched}, {"--1", 2, kUntouched}, {"$10", 1, kUntouched},
      {"0x10", 2, kUntouched}, {"inf", 1, kUntouched},
  };
  for (const Case& c : cases) {
    long double value = kUntouched;
    EXPECT_EQ(ConvertRealNumber(c.text, value), c.error) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// Exponents beyond any range still convert (to an infinity), so the caller's limit sees
// them; a tiny one gives zero.
TEST(NumberConversion, ExponentsBeyondRange) {
  long double value = 0;
  EXPECT_EQ(ConvertRealNumber("1E50", value), 0);
  EXPECT_EQ(value, 1E50L);
  EXPECT_EQ(ConvertRealNumber("1E9999", value), 0);
  EXPECT_GT(value, 1E4000L);
  EXPECT_EQ(ConvertRealNumber("1E-9999", value), 0);
  EXPECT_EQ(value, 0.0L);
}

}  // namespace
