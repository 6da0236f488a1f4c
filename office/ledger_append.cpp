/*
 * Opens or creates the ledger, notes its size, then writes and syncs the block; if either step
 * fails, the file is cut back to that size.
 */
#include "office/ledger_append.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/data/durable_file.h"

namespace office {

bool AppendBlockDurably(const std::string& path, std::string_view block, std::string* error) {
  auto fail = [&](const char* step) {
    if (error) *error = path + ": " + step + " failed: " + std::strerror(errno);
    return false;
  };
  const int fd = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) return fail("open");
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  if (!WriteAll(fd, block) || !SyncFile(fd)) {
    // The cleanup calls can overwrite errno, so the first failure's cause is kept for the message.
    const int saved = errno;
    if (sized && CutOpenFile(fd, before.st_size)) SyncFile(fd);
    CloseFile(fd);
    errno = saved;
    return fail("write");
  }
  if (!CloseFile(fd)) return fail("close");
  return true;
}

}  // namespace office
