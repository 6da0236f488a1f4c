#pragma once
// The walking prompt between two sales; returns on a waiting key or after its walk.

namespace pos {

void IdleScreen();

}  // namespace pos
