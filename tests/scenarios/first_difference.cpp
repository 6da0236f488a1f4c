#include "tests/scenarios/first_difference.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kContext = 2;
constexpr std::size_t kMostLines = 8;  // of each side; a long run of changes is cut

// Lines split after each LF, the LF itself left out; a text that ends without one has
// its last line marked so that a missing line end shows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "\\ no line end");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Visible(const std::string& line) {
  std::string out;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

void AddLines(std::string& out, char mark, const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  const std::size_t shown = std::min(to, from + kMostLines);
  for (std::size_t i = from; i < shown; ++i) out += std::string(1, mark) + Visible(lines[i]) + "\n";
  if (shown < to) out += std::string(1, mark) + "... " + std::to_string(to - shown) + " more lines\n";
}

}  // namespace

std::string FirstDifference(const std::string& name, const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  std::size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  // The common tail, so that one changed line in the middle is one "-" and one "+".
  std::size_t want_end = want.size(), got_end = got.size();
  while (want_end > first && got_end > first && want[want_end - 1] == got[got_end - 1]) --want_end, --got_end;

  const std::size_t context_from = first > kContext ? first - kContext : 0;
  std::string out = "--- expected/" + name + "\n+++ actual " + name + "\n";
  out += "@@ -" + std::to_string(context_from + 1) + " +" + std::to_string(context_from + 1) + " @@\n";
  AddLines(out, ' ', want, context_from, first);
  AddLines(out, '-', want, first, want_end);
  AddLines(out, '+', got, first, got_end);
  AddLines(out, ' ', want, want_end, std::min(want.size(), want_end + kContext));
  return out;
}
