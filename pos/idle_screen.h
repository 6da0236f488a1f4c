#pragma once
// The walking prompt between two sales; returns on a waiting key or after its walk.
void IdleScreen();
