#pragma once
// The sixteen text colours of the PC screen by name, as SetWindow, DrawDoubleFrame and
// the boxes take them. A background takes only three bits: 8-15 behind text show as 0-7.

namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
// The grey of the boxes and panels, asked for as white: behind text it shows as light grey.
inline constexpr int kGrey = kWhite;
}  // namespace colour
