// The failure message of a scenario: the hunk shows the first lines that differ, with the
// bytes that would not show (a CR, a code page 437 byte, a missing line end) spelt out.

#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/first_difference.h"

namespace {

struct DiffCase {
  const char* what;
  std::string expected, actual, hunk;
};

TEST(FirstDifference, ShowsTheFirstDifferingLinesWithContext) {
  const DiffCase cases[] = {
      {"equal texts", "a\r\nb\r\n", "a\r\nb\r\n", ""},
      {"one line changed among others", "1\n2\n3\n4\n5\n6\n", "1\n2\n3\nX\n5\n6\n",
       "@@ -2 +2 @@\n 2\n 3\n-4\n+X\n 5\n 6\n"},
      {"a line end without its CR", "a\r\nb\r\n", "a\r\nb\n", "@@ -1 +1 @@\n a\\r\n-b\\r\n+b\n"},
      {"a byte above 0x7E and a control byte", "9\xF7" "07\n", "9\x1B" "07\n", "@@ -1 +1 @@\n-9\\xF707\n+9\\x1B07\n"},
      {"a line missing at the end", "a\nb\n", "a\n", "@@ -1 +1 @@\n a\n-b\n"},
      {"a last line without its line end", "a\n", "a", "@@ -1 +1 @@\n-a\n+a\\ no line end\n"},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string head = "--- expected/F\n+++ actual F\n";
    EXPECT_EQ(FirstDifference("F", c.expected, c.actual), c.hunk.empty() ? "" : head + c.hunk);
  }
}

TEST(FirstDifference, CutsALongRunOfChangedLines) {
  std::string expected, actual;
  for (int i = 0; i < 20; ++i) expected += "e" + std::to_string(i) + "\n", actual += "a" + std::to_string(i) + "\n";
  const std::string hunk = FirstDifference("F", expected, actual);
  EXPECT_NE(hunk.find("-e7\n-... 12 more lines\n+a0\n"), std::string::npos) << hunk;
  EXPECT_NE(hunk.find("+a7\n+... 12 more lines\n"), std::string::npos) << hunk;
}

}  // namespace
