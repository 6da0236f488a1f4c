#pragma once
// The start of a run after one that was cut short between its ledger changes: its record
// OFFICE.RUN is still there. Its changes are undone and the screen says so; then this
// run goes on as usual.

namespace office {

// Nothing to do without a record (a stray kept SOLD.EVC is removed). A record that
// cannot be read or undone stops the run.
void UndoInterruptedRun();

}  // namespace office
