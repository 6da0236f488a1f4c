#include "common/platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, KnownGlyphs) {
  const struct {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {'A', U'A'},       {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
      {0x84, U'\u00E4'}, {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xC4, U'\u2500'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xDC, U'\u2584'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'},
      {0xE6, U'\u00B5'}, {0xF7, U'\u2248'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    // The cast makes the message show a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

// Both control ranges are excluded, 0x00-0x1F and 0x7F-0x9F, since a terminal could act on them
// instead of drawing them.
TEST(Cp437, EveryByteIsPrintableAndDistinct) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) << "byte " << b << " maps to a control character";
    seen.insert(ch);
  }
  EXPECT_EQ(seen.size(), 255u);  // only 0x00 shares the blank with 0x20
}

// Starts at 1 because 0x00 and 0x20 both give a blank, and the way back can return just one of
// them: 0x20.
TEST(Cp437, TypedCharactersFindTheirByte) {
  for (int b = 1; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // the euro sign is not in the set
  EXPECT_EQ(UnicodeToCp437(U'\u00C0'), std::nullopt);
}

// Covers each UTF-8 length from one to four bytes. U+00E4 is 00011 100100 in bits, which gives
// 0xC0 + 3 and 0x80 + 0x24: C3 A4.
TEST(Cp437, Utf8Forms) {
  const struct {
    char32_t ch;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u00E4', "\xC3\xA4"},
      {U'\u2554', "\xE2\x95\x94"},
      {U'\u2302', "\xE2\x8C\x82"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Encode(c.ch), c.bytes);
}

TEST(Cp437, AsciiStandInsArePrintable) {
  const struct {
    std::uint8_t byte;
    char ascii;
  } cases[] = {{'A', 'A'}, {0xC9, '+'}, {0xBB, '+'}, {0xCD, '-'}, {0xC4, '-'}, {0xBA, '|'},
               {0xB3, '|'}, {0xDB, '#'}, {0xB0, '#'}, {0x00, ' '}, {0x01, '?'}, {0x84, '?'}};
  for (const auto& c : cases) EXPECT_EQ(Cp437ToAscii(c.byte), c.ascii) << "byte " << int(c.byte);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) {
    const char ch = Cp437ToAscii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << b;
  }
}

}  // namespace
