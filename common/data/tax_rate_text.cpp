#include "common/data/tax_rate_text.h"

#include <charconv>

#include "common/data/text_file.h"

namespace {

// Enough for a 40-bit rate down to 1e-27 percent; a smaller one is written in exponent form.
constexpr int kMostDecimals = 40;

bool ReadsBackAs(const std::string& text, Money rate) {
  long double value = 0;
  return ParseReal(text, value) && Money(value).Value() == rate.Value();
}

std::string Converted(long double value, std::chars_format format, int decimals) {
  // Room for every digit of the largest long double (about 10^4932) and the decimals.
  std::string text(5000 + kMostDecimals, '\0');
  auto result = decimals < 0 ? std::to_chars(text.data(), text.data() + text.size(), value)
                             : std::to_chars(text.data(), text.data() + text.size(), value, format, decimals);
  text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
  return text;
}

}  // namespace

std::string TaxRateText(Money rate) {
  std::string text = MoneyText(rate);
  for (int decimals = 3; decimals <= kMostDecimals && !ReadsBackAs(text, rate); ++decimals)
    text = Converted(rate, std::chars_format::fixed, decimals);
  // The shortest text that reads back as the same long double, which the rate already is.
  if (!ReadsBackAs(text, rate)) text = Converted(rate, std::chars_format::general, -1);
  return text;
}
