#pragma once
// Puts the program-wide values of the shared foundation back to their program-start
// values: the entry-field results, the current article, the shop data, the last key of
// the key panels; the journal is closed (a failing flush of a journal left open by an
// interrupted run is ignored here). Tests run many days in one process.
void ResetSharedState();
