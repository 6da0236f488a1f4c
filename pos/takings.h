#pragma once
// The day-end takings, shown and printed; returns after their key panel.

namespace pos {

void TakingsScreen();

}  // namespace pos
