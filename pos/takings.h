#pragma once
// The day-end takings; ends with the shut-down and does not return.

namespace pos {

void TakingsScreen();

}  // namespace pos
