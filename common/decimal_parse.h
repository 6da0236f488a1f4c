#pragma once
// Fast reading of the decimal numbers of the data files, for the texts that need no care.
//
// A real of at most 19 significant digits is an exact 64-bit integer m, and 10^k is exact
// in long double for k <= 27, so one multiplication or division m * 10^e (|e| <= 27)
// rounds once, to the nearest long double, like the library's conversion does. Every
// other text (longer digit strings, large exponents, anything that is no number at all)
// is left to the library: these functions then return false and change nothing, and the
// caller asks ParseReal / ParseWhole (text_file.h), which decide it.

#include <cstdint>
#include <string_view>

// A signed decimal with an optional point and exponent; true when read here.
bool FastParseReal(std::string_view text, long double& value);
// Money(the real of the text) as a double (a Money value has 40 bits, so it is one),
// without long double arithmetic: for at most 15 significant digits and a power of ten
// up to 22, m / 10^k is the correctly rounded double d, and d's low 13 bits tell the
// 40-bit rounding of the exact value unless they lie within a unit of the halfway
// point, when this declines and the caller takes Money(ParseReal).
bool FastParseMoney(std::string_view text, double& value);
// The same for a decimal already taken apart: (-1 if negative) * digits * 10^power.
bool FastMoneyOf(bool negative, std::uint64_t digits, int power, double& value);
// A signed whole number of at most 18 digits; true when read here.
bool FastParseWhole(std::string_view text, long& value);
