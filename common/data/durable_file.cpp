#include "common/data/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct FaultState {
  bool installed = false;
  std::vector<FileFault> faults;
  bool fired = false;
  const FileFault* striking = nullptr;  // the fault of the call that fails now
  std::array<int, kFileStepCount> calls{};
};

FaultState& State() {
  static FaultState state;
  return state;
}

// Counts the call; true when it is one that must fail (errno is then set).
bool Strikes(FileStep step) {
  FaultState& s = State();
  if (!s.installed) return false;
  int n = ++s.calls[static_cast<int>(step)];
  for (const FileFault& fault : s.faults) {
    if (fault.step != step || !(n == fault.nth || (fault.from_then_on && n > fault.nth))) continue;
    s.fired = true;
    s.striking = &fault;
    errno = fault.error;
    return true;
  }
  return false;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool Failed(std::string* error, const std::string& what, const std::string& path) {
  int saved = errno;
  if (error) *error = what + " " + path + ": " + std::strerror(saved);
  errno = saved;
  return false;
}

}  // namespace

ScopedFileFault::ScopedFileFault() { State() = FaultState{true, {}, false, nullptr, {}}; }

ScopedFileFault::ScopedFileFault(FileFault fault) : ScopedFileFault(std::vector<FileFault>{fault}) {}

ScopedFileFault::ScopedFileFault(std::vector<FileFault> faults) {
  State() = FaultState{true, std::move(faults), false, nullptr, {}};
}

ScopedFileFault::~ScopedFileFault() { State() = FaultState{}; }

int ScopedFileFault::Calls(FileStep step) const { return State().calls[static_cast<int>(step)]; }

bool ScopedFileFault::Fired() const { return State().fired; }

int OpenFile(const std::string& path, int flags, int mode) {
  if (Strikes(FileStep::kOpen)) return -1;
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  if (Strikes(FileStep::kWrite)) {
    int error = errno;
    std::size_t partial = std::min(State().striking->partial_bytes, bytes.size());
    if (partial > 0 && ::write(fd, bytes.data(), partial) < 0) return false;
    errno = error;
    return false;
  }
  while (!bytes.empty()) {
    ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

bool SyncFile(int fd) {
  if (Strikes(FileStep::kSync)) return false;
  return ::fsync(fd) == 0;
}

bool CloseFile(int fd) {
  if (Strikes(FileStep::kClose)) {
    int error = errno;
    ::close(fd);  // the descriptor is gone either way, as with a real failing close
    errno = error;
    return false;
  }
  return ::close(fd) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (Strikes(FileStep::kRename)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncDirectoryOf(const std::string& path) {
  if (Strikes(FileStep::kSyncDirectory)) return false;
  int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (Strikes(FileStep::kLink)) return false;
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  if (Strikes(FileStep::kRemove)) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool TruncateFile(const std::string& path, long long length) {
  if (Strikes(FileStep::kTruncate)) return false;
  int fd = OpenFile(path, O_WRONLY);
  if (fd < 0) return false;
  bool done = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && SyncFile(fd);
  int error = errno;
  ::close(fd);
  errno = error;
  return done;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string temporary = path + ".tmp";
  struct stat old_file {};
  bool had_file = ::stat(path.c_str(), &old_file) == 0;

  int fd = OpenFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return Failed(error, "cannot create", temporary);
  auto abandon = [&](const char* what) {
    int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    errno = saved;
    return Failed(error, what, temporary);
  };
  if (had_file) ::fchmod(fd, old_file.st_mode & 07777);  // keep the file's permissions
  if (!WriteAll(fd, bytes)) return abandon("cannot write");
  if (!SyncFile(fd)) return abandon("cannot flush");
  bool closed = CloseFile(fd);
  fd = -1;
  if (!closed) return abandon("cannot close");
  if (!RenameFile(temporary, path)) return abandon("cannot rename over the file from");
  if (!SyncDirectoryOf(path)) return Failed(error, "cannot flush the directory of", path);
  return true;
}
