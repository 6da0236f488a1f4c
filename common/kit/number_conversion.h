#pragma once
// The number conversions of the two line fields, on the (at most 10-character) field
// text. Each returns 0 when the whole text converts, else the 1-based position of the
// first character that does not convert; a text that ends where more was needed (empty,
// a lone sign, an exponent without digits) reports the position just past its end, so
// an empty text gives 1. The value is stored only when the text converts; a whole
// number that leaves the 16-bit range is refused at the digit that overflows it.

#include <cstdint>
#include <string_view>

// Leading blanks, an optional '+' or '-', then decimal digits or '$' and hex digits.
int ConvertWholeNumber(std::string_view text, std::int16_t& value);

// Leading blanks, an optional sign, digits with an optional decimal point and digits
// (at least one digit or the point), then an optional 'E'/'e', sign and digits.
int ConvertRealNumber(std::string_view text, long double& value);
