#include "common/data/money.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/data/decimal_write.h"
#include "common/data/forty_bit_rounding.h"

long double RoundTo40Bits(long double value) {
  // Done in two doubles, so the value never has to be taken apart in memory (slow for
  // the 80-bit format): value = hi + lo exactly, hi the nearest double and lo the small
  // rest. A 40-bit value is a double, so the result is hi with its low 13 significand
  // bits rounded off; lo only decides a hi that lies exactly halfway.
  if (value == 0) return value;
  // With a significand of at most 64 bits the rest below the double's 53 is exact.
  if constexpr (LDBL_MANT_DIG > 64) return RoundTo40BitsByScaling(value);
  const double hi = static_cast<double>(value);
  const double lo = static_cast<double>(value - static_cast<long double>(hi));
  if (forty_bits::FarFromRangeEnds(hi)) {
    return forty_bits::RoundPairTiesAway(hi, lo);
  }
  return RoundTo40BitsByScaling(value);
}

long double RoundTo40BitsByScaling(long double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  int exponent = 0;
  std::frexp(value, &exponent);  // |value| = m * 2^exponent, 0.5 <= m < 1
  // Scaling by a power of two is exact; roundl rounds halfway cases away from zero.
  long double significand = std::roundl(std::ldexp(value, 40 - exponent));
  return std::ldexp(significand, exponent - 40);
}

Money::Money(long double value) : value_(RoundTo40Bits(value)) {}

namespace {

// The amount in whole cents, rounded half to even as the library's fixed notation rounds
// the exact binary value; false unless the amount is below 2^53 (every Money value of the
// system is).
bool WholeCents(double d, bool& negative, std::uint64_t& cents) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  negative = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) {  // zero, or too small for a cent: subnormals are left to the library
    cents = 0;
    return (bits << 1) == 0;
  }
  if (biased >= 1075) return false;  // 2^53 and above
  const std::uint64_t hundredfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 100;
  const int shift = 1075 - biased;  // value = significand * 2^-shift
  if (shift > 62) {
    cents = 0;  // below half a cent
    return true;
  }
  cents = hundredfold >> shift;
  const std::uint64_t rest = hundredfold & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (cents & 1))) ++cents;
  return true;
}

}  // namespace

char* MoneyTextBefore(char* end, long double amount) {
  const double d = static_cast<double>(amount);
  if (static_cast<long double>(d) != amount) return nullptr;
  return MoneyTextBefore(end, d);
}

char* MoneyTextBefore(char* end, double amount) {
  bool negative;
  std::uint64_t cents;
  if (!WholeCents(amount, negative, cents)) return nullptr;
  // An amount that rounds to zero has no sign, as for the library's "-0.00" below.
  negative = negative && cents != 0;
  char* p = TwoDigitsBefore(end, static_cast<unsigned>(cents % 100));
  *--p = '.';
  p = DigitsBefore(p, cents / 100);
  if (negative) *--p = '-';
  return p;
}

std::string MoneyText(long double amount, int width) {
  char buffer[kMoneyTextBeforeMost];
  char* const end = buffer + sizeof buffer;
  const char* p = MoneyTextBefore(end, amount);
  if (!p) return MoneyTextByLibrary(amount, width);
  const std::size_t length = static_cast<std::size_t>(end - p);
  std::string text;
  if (static_cast<int>(length) < width) text.assign(static_cast<std::size_t>(width) - length, ' ');
  text.append(p, length);
  return text;
}

std::string MoneyTextByLibrary(long double amount, int width) {
  // Room for every digit of the largest long double (about 10^4932), so that a huge
  // amount is written in full rather than from a buffer the conversion did not fill.
  std::string text(5000, '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed, 2);
  text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
  if (text == "-0.00") text = "0.00";
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

int CompareInCents(long double a, long double b) {
  const long double cents = std::roundl((a - b) * 100.0L);
  return (cents > 0) - (cents < 0);
}

Money UnitTax(Money price, Money rate) { return Money(price / 100.0L * rate); }

Money SaleTaxOf(Money amount, Money rate, Money* fraction_out) {
  Money cents = amount * rate;
  Money fraction = cents - std::truncl(cents);
  Money tax = (cents - fraction) / 100.0L;
  if (fraction_out) *fraction_out = fraction;
  return tax;
}

long double WholeTenthTolerance(long double x) {
  return std::fmin(std::ldexp(std::fmax(std::fabs(x), 1.0L), -32), std::ldexp(1.0L, -8));
}

namespace {

long double CorrectionFor(long double F, RoundingKind kind, long double x) {
  const long double kLow = 0.49L;
  if (1.0L - std::fabs(F) <= WholeTenthTolerance(x)) return F > 0 ? 1.0L : -1.0L;
  if (kind == RoundingKind::kSale) return F <= kLow ? 0.0L : 0.5L;
  return F >= -kLow ? 0.0L : -0.5L;
}

}  // namespace

FiveCentResult RoundToFiveCents(Money amount, RoundingKind kind, bool with_tax) {
  FiveCentResult r;
  r.x = amount * 10.0L;
  r.F = r.x - std::truncl(r.x);
  r.I = r.x - r.F;
  r.R = CorrectionFor(r.F, kind, r.x);
  r.rounded = (r.I + r.R) / 10.0L;
  if (with_tax && kind == RoundingKind::kSale)
    r.adjustment = -(r.x / 10.0L - r.rounded);
  else
    r.adjustment = (r.R - r.F) / 10.0L;
  return r;
}
