#pragma once
// Money: a monetary amount held as binary floating point with a 40-bit significand.
//
// Every value that is stored (a variable, a record field) is rounded to the nearest
// value with 40 significant bits, ties away from zero. Expressions are evaluated at 64
// significant bits (long double) and rounded once when the result is stored. So 12.40
// is held as the nearest 40-bit binary value, and a sum of line amounts can land a hair
// below a decimal bound; the tax and rounding rules are written for such values.

#include <string>

class Money {
 public:
  Money() = default;
  Money(long double value);  // rounds to 40 bits  NOLINT: implicit by design
  // A value that has 40 significant bits already (a fast reading's Money value, say):
  // kept as it is, without rounding it again.
  static Money OfFortyBits(double value) {
    Money m;
    m.value_ = value;
    return m;
  }
  long double Value() const { return value_; }
  operator long double() const { return value_; }  // NOLINT: arithmetic at 64 bits

  Money& operator+=(long double rhs) { return *this = Money(value_ + rhs); }
  Money& operator-=(long double rhs) { return *this = Money(value_ - rhs); }
  Money& operator*=(long double rhs) { return *this = Money(value_ * rhs); }

 private:
  long double value_ = 0;
};

// Rounds a 64-bit intermediate to the nearest 40-bit significand, ties away from zero.
long double RoundTo40Bits(long double value);
// The same by scaling with a power of two and roundl; RoundTo40Bits works on the bits of
// the common cases and gives the same values.
long double RoundTo40BitsByScaling(long double value);

// The amount as fixed-point text with two decimals, right-aligned in width (in full when
// longer); a '-' in front when negative. An amount that rounds to zero is "0.00", never
// "-0.00" (a negated zero or a hair below zero is no negative amount to the reader).
std::string MoneyText(long double amount, int width = 0);
// MoneyText's text without its padding, for a writer that places it itself: written so
// that it ends just before end, at most kMoneyTextBeforeMost bytes before it; returns
// where it starts. Null, with nothing written, for an amount MoneyText leaves to the
// library (one that is no double below 2^53).
inline constexpr int kMoneyTextBeforeMost = 24;
char* MoneyTextBefore(char* end, long double amount);
// The same for an amount that is a double, as every stored Money value is; a writer that
// knows it spares the test.
char* MoneyTextBefore(char* end, double amount);
// The same by the library's fixed notation; MoneyText writes the amounts that are doubles
// (every stored Money value) from their whole cents, with the same text.
std::string MoneyTextByLibrary(long double amount, int width = 0);

// The sign of a - b in whole cents: -1, 0 or 1. Sums of binary amounts lie a hair off
// their decimal value, so payments are measured against the amount to pay by what the
// difference comes to in cents.
int CompareInCents(long double a, long double b);

// Tax rules; rate is the shop's tax rate in percent (TaxRate in shop_data.h).
Money UnitTax(Money price, Money rate);  // price / 100 * rate, not cut to cents
Money SaleTaxOf(Money amount, Money rate, Money* fraction_out = nullptr);  // cut toward zero to cents

// Cash rounding to a multiple of 0.05, by the tenth-fraction F of x = amount * 10:
//   sale:   F <= 0.49 -> R = 0;   F > 0.49 -> R = 0.5
//   refund: F >= -0.49 -> R = 0;  F < -0.49 -> R = -0.5
// rounded = (I + R) / 10 with I the whole tenths of x.
//
// A fraction within a representation error of a whole tenth (|F| a hair below 1, as
// when a sum that should be 8586.40 is held as 8586.3999999...) means the amount is that
// whole tenth: R = +1 or -1, so it rounds to 8586.40 with an adjustment of about zero,
// whatever the kind. Any other fraction beyond 0.99 (12.3995) stays in the 0.5 bucket:
// the 5-cent step below the amount in size (12.35).
enum class RoundingKind { kSale, kRefund };
struct FiveCentResult {
  Money rounded;     // the amount to pay, a multiple of 0.05
  Money adjustment;  // by the formula the caller asks for, see RoundToFiveCents
  Money x, F, I, R;  // the intermediates of the rule, for the callers that need them
};
// with_tax selects the sale totals step's adjustment formula with tax: rounded - x/10;
// otherwise, and for every refund, (R - F) / 10.
FiveCentResult RoundToFiveCents(Money amount, RoundingKind kind, bool with_tax = false);

// How close |F| must come to 1 to count as a whole tenth: a few hundred units of the last
// 40-bit place of x, as much as a sum of line amounts, large ones cancelling, may drift
// from its decimal value; but never more than 2^-8 (0.004), which it reaches at amounts
// of about 1.7 million. Up to the entry limit a stored x lies within 0.0002 of its
// decimal value, so a fraction of 0.99 (1 - F = 0.01) is never taken for a whole tenth.
long double WholeTenthTolerance(long double x);
