#pragma once
// The reading of one plain line (plain_line_scan.h) from its bytes, whole in this header
// so that a pass that does more with each line (the fold's sums) reads it in its own
// loop, where the values stay in registers. Only where VIRMO_PLAIN_LINES is defined:
// the caller checks PlainLinesReadable() before it calls ReadPlainLineWide.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/data/decimal_parse.h"
#include "office/journal_reading/journal_line_parse.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VIRMO_PLAIN_LINES 1
#endif

#define VIRMO_PLAIN_INLINE inline __attribute__((always_inline))

namespace plain_line_read {

// One bit a byte of the line: bytes 0 to 63 in the low word, 64 to 127 in the high one.
struct Mask {
  std::uint64_t low = 0, high = 0;

  constexpr Mask operator&(Mask o) const { return {low & o.low, high & o.high}; }
  constexpr Mask operator|(Mask o) const { return {low | o.low, high | o.high}; }
  constexpr Mask operator~() const { return {~low, ~high}; }
  constexpr bool operator==(const Mask&) const = default;
  constexpr bool None() const { return (low | high) == 0; }
  static constexpr Mask Bits(int from, int to) {  // [from, to)
    Mask m;
    for (int k = from; k < to; ++k) (k < 64 ? m.low : m.high) |= std::uint64_t{1} << (k % 64);
    return m;
  }
  static constexpr Mask Bit(int k) { return Bits(k, k + 1); }
};

// A number field: the blank it begins with, and where it ends (exclusive).
struct Field {
  int start, end;
  bool amount;  // "-12.50"; else a whole quantity
};

// Where a line kind's bytes must be what, as masks.
struct Layout {
  Mask blanks;      // each field's first byte, the blank after the fields
  Mask starts;      // each field's first byte
  Mask fields;      // the bytes of every field
  Mask digits;      // each number's last digit; an amount's two decimals and the digit before its point
  Mask points;      // an amount's point, and no other
  int after = 0;    // the blank after the last field
  int fields_end = 0;  // from where the general reading looks for a glued start line
  int length = 0;      // the whole line with its CR LF, as the counter writes it

  template <std::size_t N>
  constexpr Layout(const Field (&f)[N], int fields_end_at, int length_with_line_end)
      : fields_end(fields_end_at), length(length_with_line_end) {
    for (const Field& field : f) {
      starts = starts | Mask::Bit(field.start);
      fields = fields | Mask::Bits(field.start, field.end);
      digits = digits | Mask::Bit(field.end - 1);
      if (field.amount) {
        digits = digits | Mask::Bit(field.end - 2) | Mask::Bit(field.end - 4);
        points = points | Mask::Bit(field.end - 3);
      } else {
        blanks = blanks | Mask::Bit(field.start + 1);  // a quantity of at most eight characters
      }
    }
    after = f[N - 1].end;
    blanks = blanks | starts | Mask::Bit(after);
  }
};

constexpr Field kItemFields[] = {{8, 18, false}, {18, 28, true}, {28, 38, true}, {38, 48, true}, {48, 60, true}};
constexpr Field kTotalFields[] = {{8, 18, true},  {18, 28, true}, {28, 38, true}, {38, 48, true},
                                  {48, 60, true}, {60, 72, true}, {72, 80, true}};
// An item line ends with its hour in nine places and two of minutes; a total line with
// the blank after its fields.
constexpr Layout kItemLayout(kItemFields, 60, 74);
constexpr Layout kTotalLayout(kTotalFields, 81, 83);

#ifdef VIRMO_PLAIN_LINES

// A constant of four equal 64-bit lanes, loaded from memory: held in a register it would
// be built anew in the loop from a general register (three steps) for lack of registers.
template <std::uint64_t V>
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE __m256i Lanes() {
  alignas(32) static const std::uint64_t lanes[4] = {V, V, V, V};
  const void* at = lanes;
  asm("" : "+r"(at));  // the values are not known here, so they are loaded, not built
  return _mm256_load_si256(static_cast<const __m256i*>(at));
}

// The eight bytes at p of a checked field as a number: its blanks and its sign lie below
// '0' and fall to zero, the digits are combined in three multiply steps.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE std::uint32_t EightPlaces(const char* p) {
  const __m128i digits = _mm_subs_epu8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
  const __m128i pairs = _mm_maddubs_epi16(digits, _mm_set1_epi16(0x010A));  // d*10 + d
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));   // dd*100 + dd
  const __m128i eight = _mm_madd_epi16(_mm_packus_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(eight));
}

// A byte's classes, bits of a byte. The marks of the line format each have theirs (a
// digit has kAny besides); '#' and '$' count as a star, which only the tail behind the
// fields refuses. kAny is every other character a code or a time holds: 0x10 to 0x1F,
// the digits and ':' to '?', and every byte from '@' on. A byte with none (the other
// punctuation, the control characters below 0x10 but the line end) sends the line it
// stands in, and a line whose reach takes it in, to the general reading.
enum ByteClass : unsigned char {
  kBlank = 1,
  kDigit = 2,
  kMinus = 4,
  kPoint = 8,
  kLineFeed = 16,
  kReturn = 32,
  kStar = 64,
  kAny = 128,
};

// The classes a layout allows at each of the 96 bytes from a line's start.
struct AllowedClasses {
  unsigned char at[96] = {};
  constexpr explicit AllowedClasses(const Layout& l) {
    for (unsigned char& a : at) a = 0xFF;
    at[1] = static_cast<unsigned char>(0xFF & ~kLineFeed);
    for (int k = 2; k < 8; ++k) at[k] = static_cast<unsigned char>(0xFF & ~(kLineFeed | kReturn));  // the code
    for (int k = 8; k < l.after; ++k) at[k] = kBlank | kDigit | kMinus;
    for (int k = 0; k < 96; ++k) {
      const Mask bit = Mask::Bit(k);
      if (!(l.blanks & bit).None()) at[k] = kBlank;
      if (!(l.digits & bit).None()) at[k] = kDigit;
      if (!(l.points & bit).None()) at[k] = kPoint;
    }
    for (int k = l.after + 1; k < l.length - 2; ++k) {
      // No "*" behind the fields, where the general reading looks for a glued start line.
      at[k] = static_cast<unsigned char>(0xFF & ~(kLineFeed | (k >= l.fields_end ? kStar : 0)));
    }
    at[l.length - 2] = kReturn;
    at[l.length - 1] = kLineFeed;
  }
};

constexpr AllowedClasses kItemAllowed(kItemLayout);
constexpr AllowedClasses kTotalAllowed(kTotalLayout);

// The classes of 32 bytes, by their two halves of four bits: a class has its bit in the
// entry of the high half and in that of the low half.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE __m256i ClassesOf(__m256i bytes) {
  constexpr char kAnyByte = static_cast<char>(kAny), kDigits = static_cast<char>(kDigit | kAny);
  // By the high half: 0x0_ holds the line end, 0x2_ the marks, 0x3_ the digits.
  constexpr char kLineEnd = kLineFeed | kReturn, kMarks = kBlank | kMinus | kPoint | kStar;
  const __m256i by_high = _mm256_setr_epi8(
      kLineEnd, kAnyByte, kMarks, kDigits, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte,
      kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kLineEnd, kAnyByte, kMarks, kDigits, kAnyByte, kAnyByte,
      kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte, kAnyByte);
  // By the low half: ' ' and '0'; '#', '$', '3' and '4'; LF, '*' and ':'; CR, '-' and
  // '='; '.' and '>'.
  constexpr char kLow0 = kBlank | kDigits, kLow3 = kDigits | kStar, kLowA = kLineFeed | kStar | kAnyByte;
  constexpr char kLowD = kMinus | kReturn | kAnyByte, kLowE = kPoint | kAnyByte;
  const __m256i by_low = _mm256_setr_epi8(kLow0, kDigits, kDigits, kLow3, kLow3, kDigits, kDigits, kDigits, kDigits,
                                          kDigits, kLowA, kAnyByte, kAnyByte, kLowD, kLowE, kAnyByte, kLow0, kDigits,
                                          kDigits, kLow3, kLow3, kDigits, kDigits, kDigits, kDigits, kDigits, kLowA,
                                          kAnyByte, kAnyByte, kLowD, kLowE, kAnyByte);
  const __m256i nibble = Lanes<0x0F0F0F0F0F0F0F0Full>();
  const __m256i high = _mm256_shuffle_epi8(by_high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
  const __m256i low = _mm256_shuffle_epi8(by_low, _mm256_and_si256(bytes, nibble));
  return _mm256_and_si256(high, low);
}

// Each byte's classes that are allowed where it stands: zero for a byte that is not.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE __m256i Allowed(__m256i classes, const unsigned char* allowed) {
  return _mm256_and_si256(classes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(allowed)));
}

// Bit k for byte k of 32 whose class has the given bit (a power of two below 256).
template <int Bit>
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE unsigned WithClass(__m256i classes) {
  constexpr int shift = 7 - __builtin_ctz(Bit);
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_slli_epi16(classes, shift)));
}

// The first non-blank byte of every field, when each field's blanks come first; else
// a mask with a bit of one of the blanks behind a byte that is none.
VIRMO_PLAIN_INLINE Mask TokenStarts(const Mask& blanks_in_fields, const Mask& starts) {
  const std::uint64_t low = blanks_in_fields.low + starts.low;
  const std::uint64_t high = blanks_in_fields.high + starts.high + (low < starts.low ? 1 : 0);
  return {low, high};
}

// The length of the line with its CR LF when every byte stands where the layout wants
// it and the line is as long as the counter writes it; else 0 (and the general reading
// takes it). minus: the signs in the fields.
template <const Layout& L, const AllowedClasses& A>
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE std::size_t CheckLine(const char* p, Mask& minus) {
  constexpr bool kThird = L.after >= 64;
  const __m256i c0 = ClassesOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  const __m256i c1 = ClassesOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
  const __m256i c2 = ClassesOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64)));
  // A byte that is not allowed is a zero in the least of the three.
  const __m256i least =
      _mm256_min_epu8(_mm256_min_epu8(Allowed(c0, A.at), Allowed(c1, A.at + 32)), Allowed(c2, A.at + 64));
  const __m256i refused = _mm256_cmpeq_epi8(least, _mm256_setzero_si256());
  if (!_mm256_testz_si256(refused, refused)) return 0;
  // Blanks, then the number: the blanks of a field run from its first byte.
  const Mask blanks = Mask{WithClass<kBlank>(c0) | static_cast<std::uint64_t>(WithClass<kBlank>(c1)) << 32,
                           kThird ? WithClass<kBlank>(c2) : 0u} &
                      L.fields;
  const Mask tokens = TokenStarts(blanks, L.starts);
  if (!(tokens & blanks).None()) return 0;
  const __m256i signs = _mm256_or_si256(_mm256_or_si256(c0, c1), kThird ? c2 : _mm256_setzero_si256());
  if (_mm256_testz_si256(signs, Lanes<0x0101010101010101ull * kMinus>())) {
    minus = Mask{};
  } else {
    // A sign stands right before the digits.
    minus = Mask{WithClass<kMinus>(c0) | static_cast<std::uint64_t>(WithClass<kMinus>(c1)) << 32,
                 kThird ? WithClass<kMinus>(c2) : 0u} &
            L.fields;
    if (!(minus & ~tokens).None()) return 0;
  }
  return static_cast<std::size_t>(L.length);
}

// The shuffle that takes an amount field's digits from the 16 bytes that end at the
// field's end, without its point and without the bytes in front of the field, right
// aligned: eight places of whole digits, then the two decimals.
constexpr void AmountShuffle(const Field& f, signed char (&lane)[16]) {
  for (signed char& b : lane) b = -128;  // a zero byte
  lane[15] = 15;
  lane[14] = 14;
  for (int i = 0; i < 8 && f.end - 4 - i > f.start; ++i) lane[13 - i] = static_cast<signed char>(12 - i);
}

struct PairShuffle {
  signed char bytes[32] = {};
  constexpr PairShuffle(const Field& first, const Field& second) {
    signed char a[16] = {}, b[16] = {};
    AmountShuffle(first, a);
    AmountShuffle(second, b);
    for (int i = 0; i < 16; ++i) bytes[i] = a[i], bytes[16 + i] = b[i];
  }
};

// The digits of two amount fields as whole numbers of cents, in the first and third
// 64-bit lanes.
template <const auto& Fields, int First, int Second, const PairShuffle& Shuffle>
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE __m256i CentsOfPair(const char* p) {
  const __m256i raw = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + Fields[Second].end - 16),
                                          reinterpret_cast<const __m128i*>(p + Fields[First].end - 16));
  // Blanks, signs and points below '0' fall to zero; the checked fields hold nothing else.
  const __m256i digits = _mm256_shuffle_epi8(_mm256_subs_epu8(raw, Lanes<0x3030303030303030ull>()),
                                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Shuffle.bytes)));
  const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));          // d*10 + d
  const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));           // dd*100 + dd
  const __m256i packed = _mm256_packus_epi32(fours, fours);
  const __m256i eights = _mm256_madd_epi16(packed, _mm256_set1_epi32(0x00012710));         // dddd*10^4 + dddd
  return _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)), _mm256_srli_epi64(eights, 32));
}

// Four numbers of cents (below 2^52) as Money's doubles, each negative where its bit of
// `negative` is set, as FastMoneyOf gives them; false when one lies too near a halfway
// point for the quick rounding (the caller then reads the line the general way).
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE bool MoneyOfFour(__m256i cents, unsigned negative, double* out) {
  const __m256i magic = Lanes<0x4330000000000000ull>();  // 2^52
  const __m256d m = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(cents, magic)), _mm256_castsi256_pd(magic));
  const __m256i v = _mm256_castpd_si256(_mm256_mul_pd(m, _mm256_set1_pd(decimal_parse_detail::kDoublePowers.inverse[2])));
  const long long half = static_cast<long long>(forty_bits::kHalf);
  const __m256i rest = _mm256_and_si256(v, _mm256_set1_epi64x(static_cast<long long>(forty_bits::kDropped)));
  // FastMoneyOf's own test: dropped bits within a few units of the halfway point.
  // Near is above half - 5 and not above half + 4: the test's carry flag says no lane is.
  const __m256i above_low = _mm256_cmpgt_epi64(rest, _mm256_set1_epi64x(half - 5));
  const __m256i above_high = _mm256_cmpgt_epi64(rest, _mm256_set1_epi64x(half + 4));
  if (!_mm256_testc_si256(above_high, above_low)) return false;
  // Ties away from zero: half a unit added, the dropped bits cleared.
  __m256i rounded = _mm256_andnot_si256(_mm256_set1_epi64x(static_cast<long long>(forty_bits::kDropped)),
                                        _mm256_add_epi64(v, _mm256_set1_epi64x(half)));
  if (negative) {
    const __m256i lanes = _mm256_set_epi64x(negative & 8 ? -1 : 0, negative & 4 ? -1 : 0, negative & 2 ? -1 : 0,
                                            negative & 1 ? -1 : 0);
    rounded = _mm256_or_si256(rounded, _mm256_and_si256(lanes, _mm256_set1_epi64x(static_cast<long long>(1ull << 63))));
  }
  _mm256_storeu_pd(out, _mm256_castsi256_pd(rounded));
  return true;
}

// Which of the fields hold a sign, as bits 0 to 3.
template <const auto& Fields, int A, int B, int C, int D>
VIRMO_PLAIN_INLINE unsigned SignsOf(const Mask& minus) {
  if (minus.None()) return 0;
  constexpr Mask a = Mask::Bits(Fields[A].start, Fields[A].end), b = Mask::Bits(Fields[B].start, Fields[B].end);
  constexpr Mask c = Mask::Bits(Fields[C].start, Fields[C].end), d = Mask::Bits(Fields[D].start, Fields[D].end);
  return ((minus & a).None() ? 0u : 1u) | ((minus & b).None() ? 0u : 2u) | ((minus & c).None() ? 0u : 4u) |
         ((minus & d).None() ? 0u : 8u);
}

// An item line's fields: the quantity, then wholesale, sales and unit price and the amount.
constexpr int kWholesale = 1, kSales = 2, kUnit = 3, kAmount = 4;
constexpr PairShuffle kWholesaleAndUnit(kItemFields[kWholesale], kItemFields[kUnit]);
constexpr PairShuffle kSalesAndAmount(kItemFields[kSales], kItemFields[kAmount]);
constexpr PairShuffle kTotals02(kTotalFields[0], kTotalFields[2]);
constexpr PairShuffle kTotals13(kTotalFields[1], kTotalFields[3]);
constexpr PairShuffle kTotals46(kTotalFields[4], kTotalFields[6]);
constexpr PairShuffle kTotals55(kTotalFields[5], kTotalFields[5]);

// An item line's four amounts.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE bool ItemAmounts(const char* p, const Mask& minus, double* out) {
  const __m256i first = CentsOfPair<kItemFields, kWholesale, kUnit, kWholesaleAndUnit>(p);
  const __m256i second = CentsOfPair<kItemFields, kSales, kAmount, kSalesAndAmount>(p);
  return MoneyOfFour(_mm256_unpacklo_epi64(first, second), SignsOf<kItemFields, kWholesale, kSales, kUnit, kAmount>(minus), out);
}

// A total line's seven amounts.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE bool TotalAmounts(const char* p, const Mask& minus, double* out) {
  const __m256i a02 = CentsOfPair<kTotalFields, 0, 2, kTotals02>(p);
  const __m256i a13 = CentsOfPair<kTotalFields, 1, 3, kTotals13>(p);
  const __m256i a46 = CentsOfPair<kTotalFields, 4, 6, kTotals46>(p);
  const __m256i a55 = CentsOfPair<kTotalFields, 5, 5, kTotals55>(p);
  double last[4];
  const unsigned first_signs = SignsOf<kTotalFields, 0, 1, 2, 3>(minus);
  const unsigned last_signs = SignsOf<kTotalFields, 4, 5, 6, 5>(minus);
  if (!MoneyOfFour(_mm256_unpacklo_epi64(a02, a13), first_signs, out) ||
      !MoneyOfFour(_mm256_unpacklo_epi64(a46, a55), last_signs, last)) {
    return false;
  }
  out[4] = last[0];
  out[5] = last[1];
  out[6] = last[2];
  return true;
}

// What a line's first byte makes it: a total line, an item line (a sales person's key,
// a return or petty cash), or no plain line. One look in a table, not a chain of tests.
enum PlainKind : unsigned char { kNoPlainLine, kItemLine, kTotalLine };
struct PlainKinds {
  PlainKind of[256] = {};
  constexpr PlainKinds() {
    of[static_cast<unsigned char>('#')] = kTotalLine;
    of[static_cast<unsigned char>('@')] = of[static_cast<unsigned char>('$')] = kItemLine;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = kItemLine;
  }
};
inline constexpr PlainKinds kPlainKinds;

// The values of the plain line at p into values, and its length with its CR LF; 0 for a
// line that is not plain. kPlainLineReach bytes from p (plain_line_scan.h) must be readable.
__attribute__((target("avx2"))) VIRMO_PLAIN_INLINE std::size_t ReadPlainLineWide(const char* p, FoldLineValues& values) {
  const char kind = p[0];
  const PlainKind plain = kPlainKinds.of[static_cast<unsigned char>(kind)];
  if (plain == kTotalLine) {
    Mask minus;
    const std::size_t length = CheckLine<kTotalLayout, kTotalAllowed>(p, minus);
    if (length == 0) return 0;
    const bool ok = TotalAmounts(p, minus, values.amounts);
    if (!ok) return 0;
    values.kind = JournalRecordKind::kTotal;
    values.kind_char = kind;
    return length;
  }
  if (plain == kItemLine) {
    Mask minus;
    const std::size_t length = CheckLine<kItemLayout, kItemAllowed>(p, minus);
    if (length == 0) return 0;
    constexpr Field q = kItemFields[0];
    const std::uint64_t quantity = EightPlaces(p + q.end - 8);
    const bool negative = !(minus & Mask::Bits(q.start, q.end)).None();
    values.quantity = negative ? -static_cast<long>(quantity) : static_cast<long>(quantity);
    const bool ok = ItemAmounts(p, minus, values.amounts);
    if (!ok) return 0;
    values.kind = JournalRecordKind::kItem;
    values.kind_char = kind;
    values.code = std::string_view(p + 2, 6);
    return length;
  }
  return 0;
}

#endif

}  // namespace plain_line_read
