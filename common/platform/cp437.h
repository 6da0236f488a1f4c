#pragma once
// Code page 437, the character set of the screen model, and its Unicode glyphs for the
// terminal. Every byte maps to a printable character: the control range 0x01-0x1F and
// 0x7F show as their glyphs (☺ ... ⌂), so no byte of program data can ever reach the
// terminal as a control character.

#include <cstdint>
#include <optional>
#include <string>

char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte that shows as this character, for typed non-ASCII keys; nothing when code
// page 437 has no such character. The blank is 0x20, never 0x00.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
// UTF-8 form of one character.
std::string Utf8Encode(char32_t ch);
// A plain ASCII stand-in, for a terminal that cannot show Unicode: lines as - | +,
// shades and blocks as #, other characters outside ASCII as ?.
char Cp437ToAscii(std::uint8_t byte);
