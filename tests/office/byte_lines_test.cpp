// The one splitter of the office's files held in memory: the lines, their numbers, the
// LF taken off and the CR left to the caller.
#include "office/journal_reading/byte_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each line as its bytes, "+LF" when it ended with one.
std::vector<std::string> Split(std::string_view bytes) {
  std::vector<std::string> lines;
  ByteLines split(bytes);
  for (ByteLine line; split.Next(line);) {
    EXPECT_EQ(line.number, static_cast<long>(lines.size()) + 1);
    lines.push_back(std::string(line.bytes) + (line.ends_with_lf ? "+LF" : ""));
  }
  return lines;
}

TEST(ByteLines, SplitAtEveryLfAndKeepTheCr) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A+LF"}},
      {"A\r\nB\r\n", {"A\r+LF", "B\r+LF"}},
      {"A\r\nB", {"A\r+LF", "B"}},
      {"\n\n", {"+LF", "+LF"}},
      {"A\rB\n\r", {"A\rB+LF", "\r"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.bytes), c.lines) << c.bytes;
}

TEST(ByteLines, WithoutCrTakesOnlyAClosingCr) {
  for (auto [bytes, without] : {std::pair{"A\r", "A"}, {"A", "A"}, {"\r", ""}, {"", ""}, {"\rA", "\rA"}, {"A\r\r", "A\r"}}) {
    EXPECT_EQ(ByteLine{bytes}.WithoutCr(), without) << bytes;
  }
}

}  // namespace
