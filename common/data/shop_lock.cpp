#include "common/data/shop_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>

#include "common/data/stop_reason.h"

namespace {

// Who the lock file names. Read without the lock; a holder that has only just taken it
// may not have written its line yet.
std::string HolderText() {
  const int fd = ::open(kShopLockFileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "another program";
  char buffer[128];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return "another program";
  std::istringstream line(std::string(buffer, static_cast<std::size_t>(n)));
  std::string program;
  long pid = 0;
  if (!(line >> program >> pid) || pid <= 0) return "another program";
  return program + ", process " + std::to_string(pid);
}

// The lock file's line for a holder: "virmo 1234" and CR LF, as the shop's files end lines.
std::string ShopLockLine(std::string_view program, long pid) {
  return std::string(program) + " " + std::to_string(pid) + "\r\n";
}

// Overwrites the old holder's line first and cuts the rest after, so that a reader never
// finds the file empty once it has had a line.
void WriteHolderLine(int fd, std::string_view program) {
  const std::string line = ShopLockLine(program, static_cast<long>(::getpid()));
  if (::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size())) {
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(line.size()));
  }
}

int OpenLockFile(int flags) {
  int fd;
  do fd = ::open(kShopLockFileName, flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

ShopLock::~ShopLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

ShopLock::ShopLock(ShopLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ShopLock& ShopLock::operator=(ShopLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ShopLock ShopLock::Take(std::string_view program, std::string& refusal) {
  refusal.clear();
  int fd = OpenLockFile(O_RDWR | O_CREAT);
  // A lock file the user may not write (a shop folder set up by someone else) still
  // locks; only the holder's line cannot be written then.
  const bool read_only = fd < 0 && (errno == EACCES || errno == EROFS);
  if (read_only) fd = OpenLockFile(O_RDONLY);
  if (fd < 0) {
    refusal = StopReason(kShopLockFileName, std::strerror(errno));
    return ShopLock();
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    refusal = error == EWOULDBLOCK
                  ? "the shop in " + ShopFolder() + " is in use by " + HolderText()
                  : StopReason(kShopLockFileName, std::strerror(error));
    return ShopLock();
  }
  if (!read_only) WriteHolderLine(fd, program);
  return ShopLock(fd);
}

std::string ShopLock::Holder() {
  const int fd = OpenLockFile(O_RDONLY);
  if (fd < 0) return "";
  // A shared lock is refused only while a program holds its exclusive one; one that is
  // granted is dropped again with the descriptor.
  int locked;
  do locked = ::flock(fd, LOCK_SH | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  const bool held = locked != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held ? HolderText() : "";
}
