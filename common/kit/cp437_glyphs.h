#pragma once
// The code page 437 characters the screens draw with, by name: the double frame, the
// rules, the blocks of the banners and shadows, and the marks inside texts.

namespace cp437 {
inline constexpr char kDoubleHorizontal = '\xCD';   // 205 ═
inline constexpr char kDoubleVertical = '\xBA';     // 186 ║
inline constexpr char kDoubleTopLeft = '\xC9';      // 201 ╔
inline constexpr char kDoubleTopRight = '\xBB';     // 187 ╗
inline constexpr char kDoubleBottomLeft = '\xC8';   // 200 ╚
inline constexpr char kDoubleBottomRight = '\xBC';  // 188 ╝
inline constexpr char kSingleHorizontal = '\xC4';   // 196 ─
inline constexpr char kSingleBottomRight = '\xD9';  // 217 ┘
inline constexpr char kEnterArrow[] = "\xC4\xD9";    // ─┘, the Enter key's legend in prompts
inline constexpr char kMediumShade = '\xB1';        // 177 ▒
inline constexpr char kFullBlock = '\xDB';          // 219 █
inline constexpr char kLowerHalfBlock = '\xDC';     // 220 ▄
inline constexpr char kUpperHalfBlock = '\xDF';     // 223 ▀
inline constexpr char kAlmostEqual = '\xF7';        // 247 ≈, between hour and minute
}  // namespace cp437
