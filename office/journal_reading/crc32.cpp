#include "office/journal_reading/crc32.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VIRMO_CRC32_FOLDING 1
#endif

namespace crc32 {
namespace {

// Table k gives the CRC of a byte followed by k zero bytes ("slicing by 8").
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (int k = 1; k < 8; ++k) {
    for (std::uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  }
  return t;
}
constexpr Tables kTables = MakeTables();

std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

#ifdef VIRMO_CRC32_FOLDING
// One 128-bit lane carried forward over the distance the constants k stand for, and the
// next bytes added.
__attribute__((target("pclmul,sse2"))) __m128i Fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

__m128i Load16(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The constants of the reflected polynomial: a fold over D bytes takes x^(8D+32) mod P
// for the low half and x^(8D-32) mod P for the high one, each reflected and shifted left
// by one.
constexpr long long kOver16Low = 0x1751997d0, kOver16High = 0x0ccaa009e;
constexpr long long kOver64Low = 0x154442bd4, kOver64High = 0x1c6e41596;
constexpr long long kOver128Low = 0x1e88ef372, kOver128High = 0x14a7fe880;

// The lane carries the register over all bytes before p; the rest are folded in 16 at a
// time, the lane reduced to the register and the last few bytes added by tables.
__attribute__((target("pclmul,sse2"))) std::uint32_t FinishLane(__m128i x1, const unsigned char* p, std::size_t n) {
  const __m128i k3k4 = _mm_set_epi64x(kOver16High, kOver16Low);
  for (; n >= 16; p += 16, n -= 16) x1 = Fold(x1, k3k4, Load16(p));
  // 128 bits to 64, adding 32 zero bits; then 64 to 32 by Barrett reduction.
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k3k4, x1, 0x01));
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
  const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
  const __m128i poly = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
  x1 = _mm_xor_si128(x1, t);
  const std::uint32_t folded = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x1, 4)));
  return UpdateByTables(folded, p, n);
}

__attribute__((target("pclmul,sse2"))) std::uint32_t FoldAtLeast64(std::uint32_t crc, const unsigned char* p,
                                                                   std::size_t n) {
  __m128i x1 = _mm_xor_si128(Load16(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load16(p + 16), x3 = Load16(p + 32), x4 = Load16(p + 48);
  p += 64;
  n -= 64;
  const __m128i k1k2 = _mm_set_epi64x(kOver64High, kOver64Low);
  for (; n >= 64; p += 64, n -= 64) {
    x1 = Fold(x1, k1k2, Load16(p));
    x2 = Fold(x2, k1k2, Load16(p + 16));
    x3 = Fold(x3, k1k2, Load16(p + 32));
    x4 = Fold(x4, k1k2, Load16(p + 48));
  }
  const __m128i k3k4 = _mm_set_epi64x(kOver16High, kOver16Low);
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  return FinishLane(x1, p, n);
}

// The same fold on two lanes per register: four registers carry 128 bytes at a time.
__attribute__((target("vpclmulqdq,pclmul,avx2"))) __m256i FoldWide(__m256i x, __m256i k, __m256i next) {
  return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, k, 0x00), _mm256_clmulepi64_epi128(x, k, 0x11)),
                          next);
}

__attribute__((target("vpclmulqdq,pclmul,avx2"))) std::uint32_t FoldAtLeast128Wide(std::uint32_t crc,
                                                                                  const unsigned char* p,
                                                                                  std::size_t n) {
  const auto* at = reinterpret_cast<const __m256i*>(p);
  __m256i y[4] = {_mm256_xor_si256(_mm256_loadu_si256(at), _mm256_set_epi64x(0, 0, 0, static_cast<long long>(crc))),
                  _mm256_loadu_si256(at + 1), _mm256_loadu_si256(at + 2), _mm256_loadu_si256(at + 3)};
  p += 128;
  n -= 128;
  const __m256i k = _mm256_set_epi64x(kOver128High, kOver128Low, kOver128High, kOver128Low);
  for (; n >= 128; p += 128, n -= 128) {
    at = reinterpret_cast<const __m256i*>(p);
    for (int r = 0; r < 4; ++r) y[r] = FoldWide(y[r], k, _mm256_loadu_si256(at + r));
  }
  // The eight lanes in byte order, each carried over the next 16 bytes into the one after.
  const __m128i k3k4 = _mm_set_epi64x(kOver16High, kOver16Low);
  __m128i x1 = _mm256_castsi256_si128(y[0]);
  x1 = Fold(x1, k3k4, _mm256_extracti128_si256(y[0], 1));
  for (int r = 1; r < 4; ++r) {
    x1 = Fold(x1, k3k4, _mm256_castsi256_si128(y[r]));
    x1 = Fold(x1, k3k4, _mm256_extracti128_si256(y[r], 1));
  }
  return FinishLane(x1, p, n);
}
#endif

}  // namespace

std::uint32_t UpdateByTables(std::uint32_t c, const unsigned char* p, std::size_t n) {
  for (; n >= 8; p += 8, n -= 8) {
    const std::uint32_t one = LittleEndian32(p) ^ c, two = LittleEndian32(p + 4);
    c = kTables[7][one & 0xFF] ^ kTables[6][(one >> 8) & 0xFF] ^ kTables[5][(one >> 16) & 0xFF] ^
        kTables[4][one >> 24] ^ kTables[3][two & 0xFF] ^ kTables[2][(two >> 8) & 0xFF] ^
        kTables[1][(two >> 16) & 0xFF] ^ kTables[0][two >> 24];
  }
  for (; n > 0; ++p, --n) c = kTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c;
}

#ifdef VIRMO_CRC32_FOLDING
bool FoldingAvailable() {
  static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return available;
}

bool WideFoldingAvailable() {
  static const bool available =
      FoldingAvailable() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx2");
  return available;
}

std::uint32_t UpdateByFolding(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  return n >= 64 ? FoldAtLeast64(crc, p, n) : UpdateByTables(crc, p, n);
}

std::uint32_t UpdateByWideFolding(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  return n >= 128 ? FoldAtLeast128Wide(crc, p, n) : UpdateByFolding(crc, p, n);
}
#else
bool FoldingAvailable() { return false; }
bool WideFoldingAvailable() { return false; }
std::uint32_t UpdateByFolding(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  return UpdateByTables(crc, p, n);
}
std::uint32_t UpdateByWideFolding(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  return UpdateByTables(crc, p, n);
}
#endif

std::uint32_t Update(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  if (WideFoldingAvailable()) return UpdateByWideFolding(crc, p, n);
  return FoldingAvailable() ? UpdateByFolding(crc, p, n) : UpdateByTables(crc, p, n);
}

}  // namespace crc32
