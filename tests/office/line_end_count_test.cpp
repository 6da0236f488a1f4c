// The wide count of LF bytes against the one-by-one count: every length and start around
// the 16-byte blocks, all LFs, none, and more than 255 blocks of LFs (the byte lanes
// are summed before they can overflow).

#include "office/journal_reading/line_end_count.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(LineEndCountTest, AgreesWithTheOneByOneCountAtEveryLengthAndStart) {
  std::mt19937 random(3);
  std::string bytes(700, 'x');
  for (char& c : bytes) c = random() % 4 == 0 ? '\n' : static_cast<char>(random());
  for (std::size_t start = 0; start < 16; ++start) {
    for (std::size_t n = 0; start + n <= bytes.size(); ++n) {
      const std::string_view part(bytes.data() + start, n);
      ASSERT_EQ(CountLineEnds(part), CountLineEndsOneByOne(part)) << "start " << start << ", " << n << " bytes";
    }
  }
}

TEST(LineEndCountTest, CountsLongRunsOfLineEndsAndNone) {
  const std::string all(16 * 255 * 3 + 7, '\n');
  EXPECT_EQ(CountLineEnds(all), all.size());
  EXPECT_EQ(CountLineEnds(std::string(100000, '\r')), 0u);
  EXPECT_EQ(CountLineEnds(""), 0u);
  // 0x8A has the LF's low bits; only the LF counts.
  EXPECT_EQ(CountLineEnds(std::string(40, '\x8A') + "\n"), 1u);
}

}  // namespace
