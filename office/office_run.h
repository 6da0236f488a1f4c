#pragma once
// The office program's run: one straight pass through its screens and file passes.

namespace office {

// Ends through ProgramExit: 0 after the finish screen or N to folding a journal again;
// 1 when the shop is in use, at a file check stop, or when a file cannot be read or a
// ledger cannot be written.
[[noreturn]] void RunOffice();

}  // namespace office
