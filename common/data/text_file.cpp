#include "common/data/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <utility>

#include "common/data/decimal_parse.h"
#include "common/data/money.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr char kEndOfFileMark = '\x1A';  // ^Z
using Reason = DataFileError::Reason;

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t Digits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Where the run of line ends that closes the bytes starts (their size when there is none).
std::size_t TrailingLineEndsStart(std::string_view bytes) {
  std::size_t i = bytes.size();
  while (i > 0 && IsLineEnd(bytes[i - 1])) --i;
  return i;
}

// True when the bytes held the mark; they then end before it.
bool CutAtEndMark(std::string& bytes) {
  const std::size_t mark = bytes.find(kEndOfFileMark);
  if (mark == std::string::npos) return false;
  bytes.resize(mark);
  return true;
}

// The file's last bytes: of the line ends closing them only the line end of the last line
// that holds something stays, none when no such line came before.
void DropTrailingEmptyLines(std::string& bytes, bool content_before) {
  const std::size_t run = TrailingLineEndsStart(bytes);
  if (run == 0 && !content_before) {
    bytes.clear();
    return;
  }
  const std::size_t lf = bytes.find('\n', run);
  if (lf != std::string::npos) bytes.resize(lf + 1);
}

// from_chars takes a '-' but no '+'.
std::string_view WithoutPlus(std::string_view text) {
  return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

}  // namespace

DataFileError::DataFileError(std::string file_name, long line_number, Reason why, std::string what)
    : std::runtime_error(file_name + " line " + std::to_string(line_number) + ": " + what),
      file(std::move(file_name)),
      line(line_number),
      reason(why),
      what_failed(std::move(what)) {}

std::size_t LengthReadToMarkOrEmptyLines(std::string_view bytes) {
  const std::size_t mark = bytes.find(kEndOfFileMark);
  if (mark != std::string_view::npos) bytes = bytes.substr(0, mark);
  // The closing empty lines, as DropTrailingEmptyLines leaves them of a whole file.
  const std::size_t run = TrailingLineEndsStart(bytes);
  if (run == 0) return 0;
  const std::size_t lf = bytes.find('\n', run);
  return lf == std::string_view::npos ? bytes.size() : lf + 1;
}

bool ParseWhole(std::string_view text, long& value) {
  return FastParseWhole(text, value) || ParseWholeByLibrary(text, value);
}

bool ParseWholeByLibrary(std::string_view text, long& value) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (Digits(text, i) == i || Digits(text, i) != text.size()) return false;
  std::string_view digits = WithoutPlus(text);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

bool ParseReal(std::string_view text, long double& value) {
  return FastParseReal(text, value) || ParseRealByLibrary(text, value);
}

bool ParseRealByLibrary(std::string_view text, long double& value) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  std::size_t int_end = Digits(text, i);
  std::size_t mantissa_end = int_end;
  if (mantissa_end < text.size() && text[mantissa_end] == '.') mantissa_end = Digits(text, mantissa_end + 1);
  bool has_point = mantissa_end > int_end;
  std::size_t digit_count = (int_end - i) + (has_point ? mantissa_end - int_end - 1 : 0);
  if (digit_count == 0) return false;  // a number has a digit before or after its point
  std::size_t end = mantissa_end;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    std::size_t exp_end = Digits(text, e);
    if (exp_end == e) return false;
    end = exp_end;
  }
  if (end != text.size()) return false;
  std::string_view number = WithoutPlus(text);
  auto [stop, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  return ec == std::errc() && stop == number.data() + number.size();
}

TextReader::TextReader(const std::string& path, FileEnd end) : name_(path), end_(end) {
  do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
}

TextReader TextReader::FromBytes(std::string bytes, std::string name, long first_line, FileEnd end) {
  if (end == FileEnd::kMarkOrEmptyLines) bytes.resize(LengthReadToMarkOrEmptyLines(bytes));
  TextReader reader;
  reader.name_ = std::move(name);
  reader.from_bytes_ = true;
  reader.end_ = end;
  reader.buffer_ = std::move(bytes);
  reader.line_ = first_line;
  return reader;
}

TextReader::~TextReader() { Close(); }

TextReader::TextReader(TextReader&& other) noexcept { *this = std::move(other); }

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    Close();
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    from_bytes_ = std::exchange(other.from_bytes_, false);
    buffer_ = std::move(other.buffer_);
    pos_ = std::exchange(other.pos_, 0);
    line_ = std::exchange(other.line_, 1);
    end_ = other.end_;
    held_line_ends_ = std::move(other.held_line_ends_);
    source_done_ = std::exchange(other.source_done_, false);
    content_given_ = std::exchange(other.content_given_, false);
    unread_limit_ = std::exchange(other.unread_limit_, UINT64_MAX);
  }
  return *this;
}

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  from_bytes_ = false;
  buffer_.clear();
  pos_ = 0;
  held_line_ends_.clear();
  source_done_ = false;
  content_given_ = false;
}

bool TextReader::Fill() {
  if (pos_ < buffer_.size()) return true;
  if (fd_ < 0) return false;
  if (end_ == FileEnd::kMarkOrEmptyLines) return FillUpToTheEndMarks();
  pos_ = 0;
  return ReadChunk(buffer_);
}

bool TextReader::ReadChunk(std::string& chunk) {
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, unread_limit_));
  chunk.resize(want);
  ssize_t got = 0;
  if (want > 0) {
    do got = ::read(fd_, chunk.data(), want);
    while (got < 0 && errno == EINTR);
  }
  // A read error after a successful open ends the file like its end would.
  chunk.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (got > 0) unread_limit_ -= static_cast<std::uint64_t>(got);
  return got > 0;
}

// Line ends at the end of a chunk are held back until a byte other than a line end
// follows them (they are then read) or the file ends (they are then the file's closing
// empty lines), so the buffer never ends in line ends while the file goes on.
bool TextReader::FillUpToTheEndMarks() {
  buffer_.swap(held_line_ends_);
  held_line_ends_.clear();
  pos_ = 0;
  std::string chunk;
  while (!source_done_) {
    if (!ReadChunk(chunk)) {
      source_done_ = true;
      break;
    }
    source_done_ = CutAtEndMark(chunk);
    buffer_ += chunk;
    if (source_done_) break;
    const std::size_t held = TrailingLineEndsStart(buffer_);
    if (held == 0) continue;  // line ends only so far: what follows them decides
    held_line_ends_.assign(buffer_, held, std::string::npos);
    buffer_.resize(held);
    break;
  }
  if (source_done_) DropTrailingEmptyLines(buffer_, content_given_);
  content_given_ = content_given_ || TrailingLineEndsStart(buffer_) > 0;
  return !buffer_.empty();
}

bool TextReader::AtEnd() { return !Fill(); }

int TextReader::PeekChar() {
  if (!Fill()) return kEnd;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int TextReader::ReadChar() {
  int c = PeekChar();
  if (c == kEnd) return kEnd;
  ++pos_;
  if (c == '\n') ++line_;
  return c;
}

bool TextReader::AtLineEnd() {
  int c = PeekChar();
  return c == kEnd || IsLineEnd(c);
}

std::string TextReader::ReadField(std::size_t n) {
  std::string field;
  // Whole runs of the buffer at a time; a field never takes a line end, so the line
  // number stays.
  while (field.size() < n && Fill()) {
    const std::size_t stop = std::min(buffer_.size(), pos_ + (n - field.size()));
    std::size_t i = pos_;
    while (i < stop && !IsLineEnd(buffer_[i])) ++i;
    field.append(buffer_, pos_, i - pos_);
    pos_ = i;
    if (i < stop) break;  // at the line end
  }
  return field;
}

void TextReader::SkipBlanks() {
  while (IsBlank(PeekChar())) ReadChar();
}

void TextReader::SkipLine() {
  while (Fill()) {
    std::size_t lf = buffer_.find('\n', pos_);
    if (lf != std::string::npos) {
      pos_ = lf + 1;
      ++line_;
      return;
    }
    pos_ = buffer_.size();
  }
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!Fill()) return false;
  while (Fill()) {
    std::size_t lf = buffer_.find('\n', pos_);
    std::size_t stop = lf == std::string::npos ? buffer_.size() : lf;
    line.append(buffer_, pos_, stop - pos_);
    if (lf != std::string::npos) {
      pos_ = lf + 1;
      ++line_;
      break;
    }
    pos_ = buffer_.size();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string TextReader::ReadNumberToken() {
  while (Fill()) {
    const char c = buffer_[pos_];
    if (!IsBlank(c) && !IsLineEnd(c)) break;
    ++pos_;
    if (c == '\n') ++line_;
  }
  // The token is taken a buffer run at a time; it holds no line end.
  std::string token;
  while (Fill()) {
    std::size_t i = pos_;
    while (i < buffer_.size() && !IsBlank(buffer_[i]) && !IsLineEnd(buffer_[i])) ++i;
    token.append(buffer_, pos_, i - pos_);
    pos_ = i;
    if (i < buffer_.size()) break;
  }
  return token;
}

void TextReader::Fail(long line, DataFileError::Reason reason, const std::string& what) const {
  throw DataFileError(name_, line, reason, what);
}

long TextReader::ReadWhole() {
  std::string token = ReadNumberToken();
  long line = line_;
  if (token.empty()) Fail(line, Reason::kNumberMissing, "a whole number is missing at the end of the file");
  long value = 0;
  if (!ParseWhole(token, value)) Fail(line, Reason::kNotANumber, "\"" + token + "\" is not a whole number");
  return value;
}

long double TextReader::ReadReal() {
  std::string token = ReadNumberToken();
  long line = line_;
  if (token.empty()) Fail(line, Reason::kNumberMissing, "a number is missing at the end of the file");
  long double value = 0;
  if (!ParseReal(token, value)) Fail(line, Reason::kNotANumber, "\"" + token + "\" is not a number");
  return value;
}

TextLine& TextLine::Text(std::string_view text, int width) {
  if (static_cast<int>(text.size()) < width) text_.append(width - text.size(), ' ');
  text_.append(text);
  return *this;
}

TextLine& TextLine::Char(char c) {
  text_.push_back(c);
  return *this;
}

TextLine& TextLine::Whole(long long value, int width) { return Text(std::to_string(value), width); }

TextLine& TextLine::Amount(long double value, int width) { return Text(MoneyText(value, width)); }
