/*
 * Keeps amounts at 40 significant bits and derives taxes and five-cent rounding from them. Stored
 * amounts can therefore lie slightly off their decimal value, which the rounding allows for with a
 * tolerance.
 */
#include "money.h"

#include <charconv>
#include <cmath>

#include "shop_data.h"

long double RoundTo40Bits(long double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  int exponent = 0;
  std::frexp(value, &exponent);  // |value| = m * 2^exponent, 0.5 <= m < 1
  // Scaling by a power of two is exact; roundl rounds halfway cases away from zero.
  long double significand = std::roundl(std::ldexp(value, 40 - exponent));
  return std::ldexp(significand, exponent - 40);
}

Money::Money(long double value) : value_(RoundTo40Bits(value)) {}

std::string MoneyText(long double amount, int width) {
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  // A small negative amount such as -0.004 would otherwise print with a sign.
  if (text == "-0.00") text = "0.00";
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

Money UnitTax(Money price) { return Money(price / 100.0L * TaxRate); }

// The tax is cut to whole cents, not rounded: 9.99 at a rate of 15 makes 149.85, so the tax is
// 1.49 and the fraction 0.85.
Money SaleTaxOf(Money amount, Money* fraction_out) {
  Money cents = amount * TaxRate;
  Money fraction = cents - std::truncl(cents);
  Money tax = (cents - fraction) / 100.0L;
  if (fraction_out) *fraction_out = fraction;
  return tax;
}

long double WholeTenthTolerance(long double x) {
  return std::ldexp(std::fmax(std::fabs(x), 1.0L), -32);
}

namespace {

long double CorrectionFor(long double F, RoundingKind kind, long double x) {
  const long double kLow = 0.49L;
  // A 12.40 stored a hair low leaves F just under 1; without this test it would round to 12.35.
  if (1.0L - std::fabs(F) <= WholeTenthTolerance(x)) return F > 0 ? 1.0L : -1.0L;
  if (kind == RoundingKind::kSale) return F <= kLow ? 0.0L : 0.5L;
  return F >= -kLow ? 0.0L : -0.5L;
}

}  // namespace

// Works in tenths, towards zero: a sale of 12.37 gives x 123.7, F 0.7 and R 0.5, hence 12.35.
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
