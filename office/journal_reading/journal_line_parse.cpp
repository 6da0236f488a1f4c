#include "office/journal_reading/journal_line_parse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/data/decimal_parse.h"
#include "common/data/text_file.h"
#include "office/journal_reading/eight_digits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using eight_digits::EightDigits;
using eight_digits::Load8;

// The small steps below run for every number of the journal: kept inline, so that the
// fields of one line are read side by side.
#define VIRMO_INLINE inline __attribute__((always_inline))

// Where each number field of the two line kinds ends (zero-based, exclusive); each
// begins with the blank after the field before (the code ends at 8).
constexpr int kCodeEnd = 8;
constexpr int kItemEnds[] = {18, 28, 38, 48, 60};           // quantity, three prices, amount
constexpr int kTotalEnds[] = {18, 28, 38, 48, 60, 72, 80};  // the seven totals

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The n (1 to 8) digit characters that end at p as a number; false when one is no digit.
// The bytes in front of them are taken as '0', so eight can be read in one word.
VIRMO_INLINE bool DigitsBefore(const char* p, int n, std::uint64_t& value) {
  const std::uint64_t keep = ~std::uint64_t{0} << (8 * (8 - n));  // the last n bytes
  const std::uint64_t x = (Load8(p - 8) & keep) | (0x30 * kOnes & ~keep);
  // A byte below '0' or above '9' sets its high bit in one of the two.
  if (((x + 0x46 * kOnes) | (x - 0x30 * kOnes)) & kHighBits) return false;
  value = EightDigits(x - 0x30 * kOnes);  // the first digit in the lowest byte
  return true;
}

// The number of field [begin, end): blanks from begin (one at least), then characters
// that are no blank up to end. False for any other field.
VIRMO_INLINE bool FieldToken(const char* line, int begin, int end, const char*& token) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + end - 16));
  const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  const int width = end - begin;
  const unsigned all = (1u << width) - 1;
  const unsigned field = (blanks >> (16 - width)) & all;
  // Blanks first, then none: the bits are a run of ones from the lowest, not all of them.
  if ((field & 1) == 0 || (field & (field + 1)) != 0 || field == all) return false;
  token = line + begin + __builtin_ctz(~field);  // past the blanks
  return true;
#else
  (void)line, (void)begin, (void)end, (void)token;
  return false;
#endif
}

// "-12.50": a sign, 1 to 8 digits, '.' and two digits.
VIRMO_INLINE bool AmountOf(const char* token, const char* end, double& amount) {
  const bool negative = *token == '-';
  const int digits = static_cast<int>(end - 3 - (token + negative));
  if (digits < 1 || digits > 8 || end[-3] != '.') return false;
  const unsigned tens = static_cast<unsigned char>(end[-2]) - '0';
  const unsigned units = static_cast<unsigned char>(end[-1]) - '0';
  std::uint64_t whole;
  if (tens > 9 || units > 9 || !DigitsBefore(end - 3, digits, whole)) return false;
  return FastMoneyOf(negative, whole * 100 + tens * 10 + units, -2, amount);
}

// "-3": a sign and 1 to 8 digits.
VIRMO_INLINE bool QuantityOf(const char* token, const char* end, long& quantity) {
  const bool negative = *token == '-';
  const int digits = static_cast<int>(end - (token + negative));
  std::uint64_t value;
  if (digits < 1 || digits > 8 || !DigitsBefore(end, digits, value)) return false;
  quantity = negative ? -static_cast<long>(value) : static_cast<long>(value);
  return true;
}

template <std::size_t N>
VIRMO_INLINE bool ReadFields(std::string_view line, const int (&ends)[N], bool first_is_quantity, FoldLineValues& values) {
  // The line goes on past the last field with a blank; the code holds no CR, at which
  // the reader's code field would stop.
  if (line.size() <= static_cast<std::size_t>(ends[N - 1]) || line[ends[N - 1]] != ' ') return false;
  if (std::memchr(line.data() + 2, '\r', kCodeEnd - 2)) return false;
  const char* const bytes = line.data();
  int begin = kCodeEnd;
  bool ok = true;
  for (std::size_t k = 0; k < N; ++k) {
    const char* token;
    ok = ok && FieldToken(bytes, begin, ends[k], token);
    if (k == 0 && first_is_quantity) {
      ok = ok && QuantityOf(token, bytes + ends[k], values.quantity);
    } else {
      ok = ok && AmountOf(token, bytes + ends[k], values.amounts[k - (first_is_quantity ? 1 : 0)]);
    }
    begin = ends[k];
  }
  return ok;
}

enum CharClass : unsigned char { kOther, kStart, kItem, kTotal };

constexpr std::array<unsigned char, 256> MakeKinds() {
  std::array<unsigned char, 256> kinds{};
  kinds['*'] = kStart;
  kinds['#'] = kTotal;
  kinds['@'] = kItem;
  kinds['$'] = kItem;
  for (int c = 'A'; c <= 'Z'; ++c) kinds[c] = kItem;
  return kinds;
}
constexpr std::array<unsigned char, 256> kKinds = MakeKinds();

inline bool IsGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A cursor over one line with the reader's field rules.
struct LineCursor {
  const char* p;
  const char* end;

  void SkipChar() {
    if (p != end) ++p;
  }
  // Up to n characters, stopping at a CR (the reader's line end).
  std::string_view Field(std::size_t n) {
    const char* start = p;
    while (p != end && n > 0 && !IsLineEnd(*p)) ++p, --n;
    return {start, static_cast<std::size_t>(p - start)};
  }
  // Blanks and line ends skipped, then the characters up to the next of them.
  std::string_view Token() {
    while (p != end && IsGap(*p)) ++p;
    const char* start = p;
    while (p != end && !IsGap(*p)) ++p;
    return {start, static_cast<std::size_t>(p - start)};
  }
  bool Amount(double& amount) {
    const std::string_view token = Token();
    return !token.empty() && FastParseMoney(token, amount);
  }
};

}  // namespace

bool ParseFoldLineInColumns(std::string_view line, FoldLineValues& values) {
  if (line.empty()) return false;
  const char kind = line[0];
  if (kind == '#') {
    if (!ReadFields(line, kTotalEnds, false, values)) return false;
    values.kind = JournalRecordKind::kTotal;
  } else if (kind == '@' || kind == '$' || (kind >= 'A' && kind <= 'Z')) {
    if (!ReadFields(line, kItemEnds, true, values)) return false;
    values.kind = JournalRecordKind::kItem;
    values.code = line.substr(2, kCodeEnd - 2);
  } else {
    return false;
  }
  values.kind_char = kind;
  return true;
}

std::size_t FieldsEndInColumns(JournalRecordKind kind) {
  return kind == JournalRecordKind::kTotal ? static_cast<std::size_t>(kTotalEnds[6]) + 1
                                           : static_cast<std::size_t>(kItemEnds[4]);
}

LineParse ParseFoldLine(std::string_view line, FoldLineValues& values) {
  if (ParseFoldLineInColumns(line, values)) return LineParse::kRecord;
  LineCursor in{line.data(), line.data() + line.size()};
  while (in.p != in.end && kKinds[static_cast<unsigned char>(*in.p)] == kOther) ++in.p;
  if (in.p == in.end) return LineParse::kNoRecord;
  const unsigned char kind = kKinds[static_cast<unsigned char>(*in.p)];
  values.kind_char = *in.p++;
  in.SkipChar();
  if (kind == kStart) {
    values.kind = JournalRecordKind::kStart;
    in.Field(6);
    values.start_text = in.Field(29);
    return LineParse::kRecord;
  }
  if (kind == kTotal) {
    values.kind = JournalRecordKind::kTotal;
    in.Field(6);
    for (double& amount : values.amounts)
      if (!in.Amount(amount)) return LineParse::kAskReader;
    return LineParse::kRecord;
  }
  values.kind = JournalRecordKind::kItem;
  values.code = in.Field(6);
  const std::string_view quantity = in.Token();
  if (quantity.empty() || !FastParseWhole(quantity, values.quantity)) return LineParse::kAskReader;
  for (int i = 0; i < 4; ++i)
    if (!in.Amount(values.amounts[i])) return LineParse::kAskReader;
  return LineParse::kRecord;
}

void ToRecord(const FoldLineValues& values, JournalRecord& record) {
  record.kind = values.kind;
  record.kind_char = values.kind_char;
  switch (values.kind) {
    case JournalRecordKind::kStart:
      record.start_text.assign(values.start_text);
      break;
    case JournalRecordKind::kItem:
      record.code.assign(values.code);
      record.quantity = values.quantity;
      record.wholesale = values.amounts[0];
      record.sales = values.amounts[1];
      record.unit = values.amounts[2];
      record.amount = values.amounts[3];
      break;
    case JournalRecordKind::kTotal:
      for (int i = 0; i < 7; ++i) record.totals[i] = values.amounts[i];
      break;
  }
}

bool ParseStockLine(std::string_view line, bool ends_with_lf, StockLineView& view) {
  view = StockLineView{};
  // An empty line (a lone LF, or a CR first: the rest up to the LF is skipped) has no code.
  if (line.empty() || line[0] == '\r') return true;
  const char kind = line[0];
  if (line.size() == 1 && ends_with_lf) return false;
  LineCursor in{line.data() + std::min<std::size_t>(line.size(), 2), line.data() + line.size()};
  view.code = in.Field(6);
  view.after_code = static_cast<std::size_t>(in.p - line.data());
  view.counts = kind != '*' && kind != '#' && kind != '$';
  return true;
}

bool ParseStockQuantity(std::string_view line, const StockLineView& view, long& quantity) {
  LineCursor in{line.data() + view.after_code, line.data() + line.size()};
  const std::string_view token = in.Token();
  if (token.empty()) return false;
  return FastParseWhole(token, quantity) || ParseWhole(token, quantity);
}
