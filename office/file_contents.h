#pragma once
// The bytes of a small file of the shop folder (a record, a ledger), read whole.

#include <optional>
#include <string>

namespace office {

// Nothing when the file cannot be opened (most often: it is not there) or read whole.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Whether the file opens and reads whole, without a copy of its bytes.
bool FileReadable(const std::string& path);
bool FileExists(const std::string& path);
// The size in bytes; 0 for a file that is not there.
long long FileLength(const std::string& path);

}  // namespace office
