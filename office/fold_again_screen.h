#pragma once
// The question before a second fold: a journal that still begins with the bytes the last
// complete run folded (FOLDED.EVC) would add them to every ledger again.

namespace office {

// Measures the journal for this run's FOLDED.EVC. When it begins with what was folded
// before, says so and asks whether to fold it again; N ends the program with exit code
// 0 and every ledger untouched, Y goes on to the options screen.
void AskFoldAgainWhenFolded();

}  // namespace office
