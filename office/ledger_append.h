#pragma once
// Appending one run's block to a ledger as a whole: one write at the end of the file,
// flushed to disk before the run goes on. A write that fails part-way is cut back off,
// so the ledger never ends in half a block.

#include <string>
#include <string_view>

namespace office {

// False on failure, with error telling what failed; the file is then as it was, unless
// the cut back failed too (the run's record still holds where the ledger ended).
bool AppendBlockDurably(const std::string& path, std::string_view block, std::string* error);

}  // namespace office
