#pragma once
// Colours and box painting shared by the command-word screens of the sale screen's
// upper half.

namespace colour {
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kGrey = 15;  // as a background: light grey, since backgrounds take 3 bits
}  // namespace colour

// Sets the window to the area and clears it in the background (black text).
void ClearArea(int x1, int y1, int x2, int y2, int background);
