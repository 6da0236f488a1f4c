#pragma once
// The lines of a file held in memory (file_bytes.h), split at each LF, for the office's
// passes over its files. A CR before the LF stays in the line: whether it counts as part
// of the line end is the caller's rule.

#include <cstring>
#include <string_view>

struct ByteLine {
  std::string_view bytes;     // up to the LF, which is not in them
  bool ends_with_lf = false;  // false for a last line cut off by the end of the file
  long number = 0;            // 1-based

  // The bytes without the CR that ends them, if any.
  std::string_view WithoutCr() const {
    return !bytes.empty() && bytes.back() == '\r' ? bytes.substr(0, bytes.size() - 1) : bytes;
  }
};

class ByteLines {
 public:
  explicit ByteLines(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  // The next line; false after the last. Bytes that end with an LF have no empty line after it.
  bool Next(ByteLine& line) {
    if (next_ == end_) return false;
    const char* lf = static_cast<const char*>(std::memchr(next_, '\n', static_cast<std::size_t>(end_ - next_)));
    line.bytes = std::string_view(next_, static_cast<std::size_t>((lf ? lf : end_) - next_));
    line.ends_with_lf = lf != nullptr;
    line.number = ++number_;
    next_ = lf ? lf + 1 : end_;
    return true;
  }
  // The bytes not split yet, and a way past whole lines that were taken from them.
  std::string_view Rest() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
  void Skip(std::size_t bytes, long lines) {
    next_ += bytes;
    number_ += lines;
  }

 private:
  const char* next_;
  const char* end_;
  long number_ = 0;
};
