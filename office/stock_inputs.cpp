#include "office/stock_inputs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/data/decimal_parse.h"
#include "common/data/text_file.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/file_bytes.h"
#include "office/journal_reading/line_end_count.h"

namespace office {
namespace {

using Reason = DataFileError::Reason;

constexpr std::size_t kCodeWidth = 6;
constexpr std::size_t kDescriptionWidth = 29;

[[noreturn]] void CannotOpen(const std::string& path) {
  throw DataFileError(path, 1, Reason::kCannotOpen, "the file cannot be opened");
}

// A number of this line: the line end before it is a missing number, not a reason to
// take the next line's first field.
void ExpectOnLine(TextReader& in, const char* what) {
  in.SkipBlanks();
  if (in.AtLineEnd()) {
    throw DataFileError(in.Name(), in.LineNumber(), Reason::kNumberMissing, std::string(what) + " is missing");
  }
}

long double RealOnLine(TextReader& in, const char* what) {
  ExpectOnLine(in, what);
  return in.ReadReal();
}

long WholeOnLine(TextReader& in, const char* what) {
  ExpectOnLine(in, what);
  return in.ReadWhole();
}

// One line's entry by the text-file rules, from the reader's place to the next line.
StockArticle ReadEntry(TextReader& in) {
  StockArticle e;
  e.ArticleCode = in.ReadField(kCodeWidth);
  in.ReadField(kDescriptionWidth);  // the office does not use it
  e.WholesalePrice = RealOnLine(in, "the wholesale price");
  e.SalesPrice = RealOnLine(in, "the sales price");
  const long trailing = WholeOnLine(in, "the trailing number");
  e.TrailingNumber = static_cast<std::int32_t>(trailing);
  if (e.TrailingNumber != trailing) {
    throw DataFileError(in.Name(), in.LineNumber(), Reason::kOutOfRange, "the trailing number is too large");
  }
  in.SkipLine();
  return e;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A blank or a CR: what ends a number. One test of a bit for the bytes up to a blank, as
// a number's digits are all above it.
bool EndsNumber(char c) {
  constexpr std::uint64_t kEnds = std::uint64_t{1} << ' ' | std::uint64_t{1} << '\t' | std::uint64_t{1} << '\r';
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && (kEnds >> byte & 1) != 0;
}

// The reader's steps on one line's bytes (up to its LF), each as the reader takes it: a
// field stops at a CR, a number is the bytes up to a blank or a CR. false where the
// reader would stop with an error; it then reads the line for that error.
class EntryOnLine {
 public:
  explicit EntryOnLine(std::string_view line) : line_(line) {}

  std::string_view Field(std::size_t n) {
    const std::size_t start = at_;
    const std::size_t most = std::min(n, line_.size() - start);
    const void* const cr = std::memchr(line_.data() + start, '\r', most);
    at_ = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - line_.data()) : start + most;
    return line_.substr(start, at_ - start);
  }
  // The next number's text on this line; false when the line ends first.
  bool NumberText(std::string_view& text) {
    while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
    const std::size_t start = at_;
    while (at_ < line_.size() && !EndsNumber(line_[at_])) ++at_;
    text = line_.substr(start, at_ - start);
    return !text.empty();
  }
  bool Amount(Money& amount) {
    std::string_view text;
    if (!NumberText(text)) return false;
    double fast;
    long double value;
    if (FastParseMoney(text, fast)) {
      amount = Money::OfFortyBits(fast);
    } else if (ParseReal(text, value)) {
      amount = value;
    } else {
      return false;
    }
    return true;
  }
  bool Trailing(std::int32_t& trailing) {
    std::string_view text;
    long value;
    if (!NumberText(text) || !ParseWhole(text, value)) return false;
    trailing = static_cast<std::int32_t>(value);
    return trailing == value;
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

bool ParseEntry(std::string_view line, StockArticle& e) {
  EntryOnLine in(line);
  e.ArticleCode = in.Field(kCodeWidth);
  in.Field(kDescriptionWidth);
  return in.Amount(e.WholesalePrice) && in.Amount(e.SalesPrice) && in.Trailing(e.TrailingNumber);
}

}  // namespace

std::vector<StockArticle> ReadOfficePriceList(const std::string& path) {
  const FileBytes file(path);
  // A read that fails after the open ends the list there, as it ends the reader's file.
  if (!file.IsOpen()) CannotOpen(path);
  const std::string_view bytes = file.View().substr(0, LengthReadToMarkOrEmptyLines(file.View()));
  std::vector<StockArticle> entries;
  entries.reserve(CountLineEnds(bytes) + 1);
  ByteLines lines(bytes);
  for (ByteLine line; lines.Next(line);) {
    StockArticle e;
    if (!ParseEntry(line.bytes, e)) {
      // The reader on the line's bytes gives the error, naming this file and line.
      std::string own(line.bytes);
      if (line.ends_with_lf) own += '\n';
      TextReader in = TextReader::FromBytes(std::move(own), path, line.number);
      e = ReadEntry(in);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<StockArticle> ReadOfficePriceListByReader(const std::string& path) {
  // The counter reads the list to the same end: the ^Z or the closing empty lines.
  TextReader in(path, FileEnd::kMarkOrEmptyLines);
  if (!in.IsOpen()) CannotOpen(path);
  std::vector<StockArticle> entries;
  while (!in.AtEnd()) entries.push_back(ReadEntry(in));
  return entries;
}

}  // namespace office
