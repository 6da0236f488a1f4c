#pragma once
// The office program's run: one straight pass through its screens and file passes.

namespace office {

// Ends through ProgramExit: 0 after the finish screen, a file check stop or N to folding
// a journal again, 1 when a file cannot be read or a ledger cannot be written.
[[noreturn]] void RunOffice();

}  // namespace office
