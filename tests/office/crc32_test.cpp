// The ways of the CRC-32 give the same register for every length and start, and the
// known check value; each folding is only run where the machine has it.

#include "office/journal_reading/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

// The fixed seed gives the same bytes on every run, so a failing length or start can be
// reproduced.
std::vector<unsigned char> RandomBytes(std::size_t n) {
  std::mt19937 random(5);
  std::vector<unsigned char> bytes(n);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

using UpdateWay = std::uint32_t (*)(std::uint32_t, const unsigned char*, std::size_t);

// The update functions take and return the raw register, so the CRC's usual inversions are done
// here: the register starts as all ones and the result is inverted. For "" no byte changes the
// register, and ~(~0u) gives 0.
std::uint32_t Crc(UpdateWay update, const char* text) {
  return ~update(~0u, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

// The foldings this machine has, each with its name.
std::vector<std::pair<const char*, UpdateWay>> FoldingWays() {
  // A way is listed only after its own check succeeds, so callers may run every entry; an empty
  // list makes them skip.
  std::vector<std::pair<const char*, UpdateWay>> ways;
  if (crc32::FoldingAvailable()) ways.emplace_back("folding", crc32::UpdateByFolding);
  if (crc32::WideFoldingAvailable()) ways.emplace_back("wide folding", crc32::UpdateByWideFolding);
  return ways;
}

TEST(Crc32Test, TablesGiveTheCheckValue) {
  EXPECT_EQ(Crc(crc32::UpdateByTables, "123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc(crc32::UpdateByTables, ""), 0u);
}

TEST(Crc32Test, FoldingGivesTheCheckValueOverALongerText) {
  if (FoldingWays().empty()) GTEST_SKIP() << "no carry-less multiplication on this machine";
  const char* text = "The quick brown fox jumps over the lazy dog, and over the lazy dog again, and again, twice "
                     "over, until the text is longer than the widest fold takes at once.";
  for (const auto& [name, update] : FoldingWays()) {
    EXPECT_EQ(Crc(update, text), Crc(crc32::UpdateByTables, text)) << name;
    // Nine bytes do not fill even one 16-byte block, so a folding must also cope with input too
    // short to fold.
    EXPECT_EQ(Crc(update, "123456789"), 0xCBF43926u) << name;
  }
}

TEST(Crc32Test, FoldingAgreesWithTablesAtEveryLengthStartAndRegister) {
  if (FoldingWays().empty()) GTEST_SKIP() << "no carry-less multiplication on this machine";
  const std::vector<unsigned char> bytes = RandomBytes(1200);
  for (const auto& [name, update] : FoldingWays()) {
    // Seeded anew for each way, so that all of them meet the same starting registers.
    std::mt19937 random(9);
    for (std::size_t start = 0; start < 16; ++start) {
      // The bound keeps every read inside the 1200 bytes: start 15 goes up to n = 1085. Length 0
      // is included and must return the register unchanged.
      for (std::size_t n = 0; start + n <= 1100; ++n) {
        const std::uint32_t crc = random();
        ASSERT_EQ(update(crc, bytes.data() + start, n), crc32::UpdateByTables(crc, bytes.data() + start, n))
            << name << ": start " << start << ", " << n << " bytes";
      }
    }
  }
}

TEST(Crc32Test, FoldingAgreesWithTablesOverAMegabyteOfOnesAndZeros) {
  if (FoldingWays().empty()) GTEST_SKIP() << "no carry-less multiplication on this machine";
  std::vector<unsigned char> ones(1 << 20, 0xFF), zeros(1 << 20, 0);
  for (const auto& [name, update] : FoldingWays()) {
    EXPECT_EQ(update(~0u, ones.data(), ones.size()), crc32::UpdateByTables(~0u, ones.data(), ones.size())) << name;
    // A zero register stays zero over zero bytes, so any stray constant in a folding shows here.
    EXPECT_EQ(update(0, zeros.data(), zeros.size()), crc32::UpdateByTables(0, zeros.data(), zeros.size())) << name;
    EXPECT_EQ(update(~0u, zeros.data(), zeros.size()), crc32::UpdateByTables(~0u, zeros.data(), zeros.size())) << name;
  }
}

TEST(Crc32Test, UpdateIsTheTablesRegister) {
  const std::vector<unsigned char> bytes = RandomBytes(100000);
  // No skip here: Update must give this register on every machine, with or without a folding.
  EXPECT_EQ(crc32::Update(12345u, bytes.data(), bytes.size()), crc32::UpdateByTables(12345u, bytes.data(), bytes.size()));
}

}  // namespace
