#include "office/journal_reading/plain_line_scan.h"

#include <cstdint>
#include <cstring>

#include "common/data/decimal_parse.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VIRMO_PLAIN_LINES 1
#endif

namespace {

#define VIRMO_INLINE inline __attribute__((always_inline))

// One bit a byte of the line: bytes 0 to 63 in the low word, 64 to 127 in the high one.
struct Mask {
  std::uint64_t low = 0, high = 0;

  constexpr Mask operator&(Mask o) const { return {low & o.low, high & o.high}; }
  constexpr Mask operator|(Mask o) const { return {low | o.low, high | o.high}; }
  constexpr Mask operator~() const { return {~low, ~high}; }
  constexpr bool operator==(const Mask&) const = default;
  constexpr bool None() const { return (low | high) == 0; }
  // Bit k to k + 1, and back.
  constexpr Mask Up() const { return {low << 1, high << 1 | low >> 63}; }
  constexpr Mask Down() const { return {low >> 1 | high << 63, high >> 1}; }
  // The eight bits from byte k on (k < 120).
  constexpr unsigned Byte(int k) const {
    const std::uint64_t w = k < 64 ? (low >> k) | (k > 56 ? high << (64 - k) : 0) : high >> (k - 64);
    return static_cast<unsigned>(w & 0xFF);
  }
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

  template <std::size_t N>
  constexpr Layout(const Field (&f)[N], int fields_end_at) : fields_end(fields_end_at) {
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
constexpr Layout kItemLayout(kItemFields, 60);
constexpr Layout kTotalLayout(kTotalFields, 81);

constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0Full;

VIRMO_INLINE std::uint64_t Load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Eight digits, the first in the lowest byte, as a number.
VIRMO_INLINE std::uint64_t EightDigits(std::uint64_t v) {
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
}

// The digits of the `Count` bytes that end at byte `End` of a checked line (Count 1 to
// 8) as a number: the blanks in front count as nothing, the sign byte is cleared.
template <int End, int Count>
VIRMO_INLINE std::uint64_t DigitsEndingAt(const char* p, const Mask& minus) {
  constexpr std::uint64_t keep = Count < 8 ? ~std::uint64_t{0} << (8 * (8 - Count)) : ~std::uint64_t{0};
  std::uint64_t v = Load8(p + End - 8) & kLowNibbles & keep;
  const unsigned sign = minus.Byte(End - 8) & (0xFFu << (8 - Count)) & 0xFFu;
  if (sign) v &= ~(std::uint64_t{0xFF} << (8 * __builtin_ctz(sign)));
  return EightDigits(v);
}

#ifdef VIRMO_PLAIN_LINES

// The classes of the 96 bytes from p.
struct ByteClasses {
  Mask blank, digit, minus, point, lf, star;
  unsigned cr = 0;  // of the first 32 bytes
};

__attribute__((target("avx2"))) VIRMO_INLINE unsigned Where(__m256i bytes, char c) {
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c))));
}

__attribute__((target("avx2"))) VIRMO_INLINE unsigned Digits(__m256i bytes) {
  const __m256i d = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(d, _mm256_set1_epi8(9)), d)));
}

// Three words' bits as a mask; the third one's only when the fields reach it.
template <int Words>
VIRMO_INLINE Mask Join(unsigned first, unsigned second, unsigned third) {
  return {first | static_cast<std::uint64_t>(second) << 32, Words > 2 ? third : 0u};
}

// Words: how many of the three 32-byte words the number fields reach.
template <int Words>
__attribute__((target("avx2"))) VIRMO_INLINE ByteClasses Classify(const char* p) {
  const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64));
  ByteClasses c;
  c.lf = Join<3>(Where(b0, '\n'), Where(b1, '\n'), Where(b2, '\n'));
  c.star = Join<3>(0, Where(b1, '*'), Where(b2, '*'));
  c.cr = Where(b0, '\r');
  c.blank = Join<Words>(Where(b0, ' '), Where(b1, ' '), Words > 2 ? Where(b2, ' ') : 0u);
  c.minus = Join<Words>(Where(b0, '-'), Where(b1, '-'), Words > 2 ? Where(b2, '-') : 0u);
  c.point = Join<Words>(Where(b0, '.'), Where(b1, '.'), Words > 2 ? Where(b2, '.') : 0u);
  c.digit = Join<Words>(Digits(b0), Digits(b1), Words > 2 ? Digits(b2) : 0u);
  return c;
}

// The length of the line with its CR LF when every byte stands where the layout wants
// it; else 0.
template <const Layout& L>
VIRMO_INLINE std::size_t CheckLayout(const char* p, const ByteClasses& c) {
  const Mask field_minus = c.minus & L.fields;
  const Mask not_blank = L.fields & ~c.blank;
  const bool ok = (c.blank & L.blanks) == L.blanks && (c.digit & L.digits) == L.digits &&
                  (c.point & L.fields) == L.points && (L.fields & ~(c.blank | c.digit | c.minus | c.point)).None() &&
                  // blanks, then the number: no blank behind a byte that is none
                  (not_blank.Up() & c.blank & L.fields & ~L.starts).None() &&
                  // a sign right after the blanks and right before a digit
                  (field_minus & ~c.blank.Up()).None() && (field_minus & ~c.digit.Down()).None() &&
                  (c.cr & 0xFCu) == 0 && !c.lf.None();  // no CR in the code, at which the reader's code would stop
  if (!ok) return 0;
  const int lf = c.lf.low ? __builtin_ctzll(c.lf.low) : 64 + __builtin_ctzll(c.lf.high);
  if (lf < L.after + 2 || p[lf - 1] != '\r') return 0;
  // No "*" behind the fields: the general reading would look for a glued start line there.
  const Mask before_lf = lf < 64 ? Mask{(std::uint64_t{1} << lf) - 1, 0}
                                  : Mask{~std::uint64_t{0}, (std::uint64_t{1} << (lf - 64)) - 1};
  if (!(c.star & Mask::Bits(L.fields_end, 96) & before_lf).None()) return 0;
  return static_cast<std::size_t>(lf) + 1;
}

// An amount field's value: the whole part's digits before the point, then the two decimals.
template <Field F>
VIRMO_INLINE bool AmountOf(const char* p, const Mask& minus, double& amount) {
  constexpr int kWholeEnd = F.end - 3;
  const std::uint64_t whole = DigitsEndingAt<kWholeEnd, kWholeEnd - F.start - 1>(p, minus);
  const unsigned tens = static_cast<unsigned char>(p[F.end - 2]) - '0';
  const unsigned units = static_cast<unsigned char>(p[F.end - 1]) - '0';
  const bool negative = !(minus & Mask::Bits(F.start, F.end)).None();
  return FastMoneyOf(negative, whole * 100 + tens * 10 + units, -2, amount);
}

#endif

}  // namespace

bool PlainLinesReadable() {
#ifdef VIRMO_PLAIN_LINES
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

#ifdef VIRMO_PLAIN_LINES
namespace {

__attribute__((target("avx2"))) std::size_t ReadPlainLineWide(const char* p, FoldLineValues& values) {
  const char kind = p[0];
  if (kind == '#') {
    const ByteClasses c = Classify<3>(p);
    const std::size_t length = CheckLayout<kTotalLayout>(p, c);
    if (length == 0) return 0;
    const bool ok = AmountOf<kTotalFields[0]>(p, c.minus, values.amounts[0]) &
                    AmountOf<kTotalFields[1]>(p, c.minus, values.amounts[1]) &
                    AmountOf<kTotalFields[2]>(p, c.minus, values.amounts[2]) &
                    AmountOf<kTotalFields[3]>(p, c.minus, values.amounts[3]) &
                    AmountOf<kTotalFields[4]>(p, c.minus, values.amounts[4]) &
                    AmountOf<kTotalFields[5]>(p, c.minus, values.amounts[5]) &
                    AmountOf<kTotalFields[6]>(p, c.minus, values.amounts[6]);
    if (!ok) return 0;
    values.kind = JournalRecordKind::kTotal;
    values.kind_char = kind;
    return length;
  }
  if (kind == '@' || kind == '$' || (kind >= 'A' && kind <= 'Z')) {
    const ByteClasses c = Classify<2>(p);
    const std::size_t length = CheckLayout<kItemLayout>(p, c);
    if (length == 0) return 0;
    constexpr Field q = kItemFields[0];
    const std::uint64_t quantity = DigitsEndingAt<q.end, 8>(p, c.minus);
    const bool negative = !(c.minus & Mask::Bits(q.start, q.end)).None();
    values.quantity = negative ? -static_cast<long>(quantity) : static_cast<long>(quantity);
    const bool ok = AmountOf<kItemFields[1]>(p, c.minus, values.amounts[0]) &
                    AmountOf<kItemFields[2]>(p, c.minus, values.amounts[1]) &
                    AmountOf<kItemFields[3]>(p, c.minus, values.amounts[2]) &
                    AmountOf<kItemFields[4]>(p, c.minus, values.amounts[3]);
    if (!ok) return 0;
    values.kind = JournalRecordKind::kItem;
    values.kind_char = kind;
    values.code = std::string_view(p + 2, 6);
    return length;
  }
  return 0;
}

}  // namespace
#endif

std::size_t ReadPlainLine(const char* p, const char* end, FoldLineValues& values) {
#ifdef VIRMO_PLAIN_LINES
  if (end - p >= static_cast<std::ptrdiff_t>(kPlainLineReach) && PlainLinesReadable()) return ReadPlainLineWide(p, values);
#else
  (void)p, (void)end, (void)values;
#endif
  return 0;
}
