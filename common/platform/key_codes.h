#pragma once
// Key codes as the programs receive them: the original keyboard's codes. Cursor and
// function keys come as kExtendedKey followed by their scan code.

namespace key {
constexpr int kExtendedKey = 0;
constexpr int kBell = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kCtrlC = 3;
constexpr int kCtrlZ = 26;
constexpr int kCtrlBackslash = 28;

// Scan codes, the second code of an extended key.
constexpr int kF1 = 59;  // F1-F10 are 59-68
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace key
