#pragma once
// Writing whole numbers in decimal into a buffer, from its end: the writers of fixed-width
// lines (MoneyText, the stock-sold ledger) right-align each field by writing it backwards,
// and take the digits two at a time.
//
// Example: WholeBefore(end, -405) writes "-405" into the four bytes before end and returns
// end - 4.

#include <cstdint>
#include <cstring>

namespace decimal_write_detail {

// "00", "01", ... "99".
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int n = 0; n < 100; ++n) {
      text[2 * n] = static_cast<char>('0' + n / 10);
      text[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs;

}  // namespace decimal_write_detail

// The most bytes WholeBefore writes: "-9223372036854775808".
inline constexpr int kWholeTextMost = 20;

// The digits of value, no leading zero but in "0", ending just before end; their start.
inline char* DigitsBefore(char* end, std::uint64_t value) {
  using decimal_write_detail::kDigitPairs;
  char* p = end;
  while (value >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * value, 2);
  } else {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

// The two digits of value (below 100), leading zero and all, ending just before end.
inline char* TwoDigitsBefore(char* end, unsigned value) {
  std::memcpy(end - 2, decimal_write_detail::kDigitPairs.text + 2 * value, 2);
  return end - 2;
}

// The number as std::to_string writes it, a '-' in front when negative.
inline char* WholeBefore(char* end, std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* p = DigitsBefore(end, magnitude);
  if (value < 0) *--p = '-';
  return p;
}
