/*
 * Counts LF bytes in blocks of sixteen and leaves the last bytes, fewer than sixteen, to the plain
 * count.
 */
#include "office/journal_reading/line_end_count.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

std::size_t CountLineEndsOneByOne(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

std::size_t CountLineEnds(std::string_view bytes) {
#ifdef __SSE2__
  const char* p = bytes.data();
  std::size_t n = bytes.size(), count = 0;
  const __m128i lf = _mm_set1_epi8('\n');
  // Up to 255 blocks add their matches in byte lanes before the lanes are summed.
  while (n >= 16) {
    __m128i lanes = _mm_setzero_si128();
    // A byte lane holds at most 255, and a block adds at most one to it; a 256th could wrap it to
    // 0.
    for (int block = 0; block < 255 && n >= 16; ++block, p += 16, n -= 16) {
      const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // A match is 0xFF, that is -1, so subtracting it adds one.
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes16, lf));
    }
    // Two sums of eight lanes each, at most 2040.
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  return count + CountLineEndsOneByOne(std::string_view(p, n));
#else
  return CountLineEndsOneByOne(bytes);
#endif
}
