#include "office/file_contents.h"

#include <sys/stat.h>

#include "office/journal_reading/file_bytes.h"

namespace office {

// Mapped and copied at once: the old stock-sold ledger kept at each run's start is large
// enough that reading it a character at a time cost more than the rest of that step.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  const FileBytes file(path);
  if (!file.IsOpen() || file.ReadError() != 0) return std::nullopt;
  return std::string(file.View());
}

bool FileReadable(const std::string& path) {
  const FileBytes file(path);
  return file.IsOpen() && file.ReadError() == 0;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

long long FileLength(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

}  // namespace office
