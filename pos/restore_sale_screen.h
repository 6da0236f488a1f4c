#pragma once
// Puts the labels and empty boxes of the sale screen's upper half back after a screen
// that used it; the frame, the clock line and the item list keep what they show.

namespace pos {

void RestoreSaleScreen();

}  // namespace pos
