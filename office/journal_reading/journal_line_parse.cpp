#include "office/journal_reading/journal_line_parse.h"

#include <algorithm>
#include <array>

#include "common/data/decimal_parse.h"
#include "common/data/text_file.h"
#include "office/journal_reading/journal_columns.h"

namespace {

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
