#pragma once
// Eight decimal digits read in one 64-bit word, for the journal's fast readings: the bytes
// are loaded at once and the digit values combined in three multiply steps instead of
// one digit after the other.

#include <cstdint>
#include <cstring>

namespace eight_digits {

// The eight bytes from p, the first in the lowest byte.
inline __attribute__((always_inline)) std::uint64_t Load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Eight digit values (0 to 9, one a byte, the first in the lowest byte) as a number.
inline __attribute__((always_inline)) std::uint64_t EightDigits(std::uint64_t v) {
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
}

}  // namespace eight_digits
