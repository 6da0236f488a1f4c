/*
 * Each step on a data file first asks Strikes whether an installed fault must fail it, then makes
 * the system call, and after a success tells the observer, if one is set, what changed. Faults
 * with their call counts, and the observer with its descriptor paths, are two process-wide states
 * that tests set up. DurableReplacement builds on these steps: write a temporary file, flush,
 * close, rename, flush the directory. Errno is carried past cleanup calls, so a caller reads the
 * error of the step that failed.
 */
#include "common/data/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "common/data/file_change_observer.h"

namespace {

struct FaultState {
  bool installed = false;
  std::vector<FileFault> faults;
  bool fired = false;
  // Points into faults, so it holds only while that vector is left alone; WriteAll reads it right
  // after a strike.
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
    // With nth = 2 only the second call fails; with from_then_on the second, third and all later
    // ones do.
    if (fault.step != step || !(n == fault.nth || (fault.from_then_on && n > fault.nth))) continue;
    s.fired = true;
    s.striking = &fault;
    errno = fault.error;
    return true;
  }
  return false;
}

// The observer, and the path of every descriptor the seam opened while it watches.
struct Watch {
  FileChangeObserver* observer = nullptr;
  std::map<int, std::string> paths;
};

Watch& Watched() {
  static Watch watch;
  return watch;
}

void Report(FileChangeKind kind, std::string path, std::string to = {}, long long offset = 0,
            std::string_view bytes = {}) {
  Watch& w = Watched();
  if (!w.observer) return;
  // The observer may make system calls of its own, and its errno must not replace the one the
  // caller is about to see.
  const int saved = errno;
  w.observer->Changed(FileChange{kind, std::move(path), std::move(to), offset, std::string(bytes)});
  errno = saved;
}

// Empty for a descriptor opened before the observer was set or not through OpenFile.
std::string PathOf(int fd) {
  const auto it = Watched().paths.find(fd);
  return it == Watched().paths.end() ? std::string() : it->second;
}

// "RESULT.EVC" gives ".", "/a" gives "/", and "/srv/shop/a" gives "/srv/shop".
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Returns false so that a failing step can return it directly; errno is saved first because
// building the text may change it.
bool Failed(std::string* error, const std::string& what, const std::string& path) {
  int saved = errno;
  if (error) *error = what + " " + path + ": " + std::strerror(saved);
  errno = saved;
  return false;
}

// The bytes just written at the descriptor's position; an appending write began at the end.
void ReportWritten(int fd, std::string_view written) {
  if (!Watched().observer) return;
  // After 20 bytes appended to a file of 100 the position is 120, so the write is reported at
  // offset 100.
  const long long end = ::lseek(fd, 0, SEEK_CUR);
  Report(FileChangeKind::kWrite, PathOf(fd), {}, end - static_cast<long long>(written.size()), written);
}

}  // namespace

ScopedFileFault::ScopedFileFault() { State() = FaultState{true, {}, false, nullptr, {}}; }

ScopedFileFault::ScopedFileFault(FileFault fault) : ScopedFileFault(std::vector<FileFault>{fault}) {}

// The state is shared, not stacked: a second object replaces the faults and counts of the first,
// and the end of either clears them.
ScopedFileFault::ScopedFileFault(std::vector<FileFault> faults) {
  State() = FaultState{true, std::move(faults), false, nullptr, {}};
}

ScopedFileFault::~ScopedFileFault() { State() = FaultState{}; }

void ObserveFileChanges(FileChangeObserver* observer) { Watched() = Watch{observer, {}}; }

int ScopedFileFault::Calls(FileStep step) const { return State().calls[static_cast<int>(step)]; }

bool ScopedFileFault::Fired() const { return State().fired; }

int OpenFile(const std::string& path, int flags, int mode) {
  if (Strikes(FileStep::kOpen)) return -1;
  const bool watched = Watched().observer != nullptr;
  struct stat before {};
  // Looked up before the open, since afterwards a file just created or emptied can't be told from
  // one that was so already.
  const bool existed = watched && ::stat(path.c_str(), &before) == 0;
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  if (fd >= 0 && watched) {
    // Overwrites an entry left under this number, as the system hands out closed descriptor
    // numbers again.
    Watched().paths[fd] = path;
    if (!existed && (flags & O_CREAT)) Report(FileChangeKind::kCreate, path);
    if (existed && (flags & O_TRUNC) && before.st_size > 0) Report(FileChangeKind::kTruncate, path, {}, 0);
  }
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  if (Strikes(FileStep::kWrite)) {
    int error = errno;
    std::size_t partial = std::min(State().striking->partial_bytes, bytes.size());
    // The part a full disk took is on the file like any write, and a power cut sees it.
    const ssize_t done = partial > 0 ? ::write(fd, bytes.data(), partial) : 0;
    if (done < 0) return false;
    if (done > 0) ReportWritten(fd, bytes.substr(0, static_cast<std::size_t>(done)));
    errno = error;
    return false;
  }
  const std::string_view all = bytes;
  // A write may take fewer bytes than asked, so the rest is offered again. After a failure the
  // bytes already taken stay in the file; the journal cuts them off with CutOpenFile.
  while (!bytes.empty()) {
    ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  ReportWritten(fd, all);
  return true;
}

bool SyncFile(int fd) {
  if (Strikes(FileStep::kSync)) return false;
  if (::fsync(fd) != 0) return false;
  Report(FileChangeKind::kSync, PathOf(fd));
  return true;
}

bool CloseFile(int fd) {
  // Forgotten before the close, so that the number, once reused, doesn't report under the old
  // path.
  Watched().paths.erase(fd);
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
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  Report(FileChangeKind::kRename, from, to);
  return true;
}

bool SyncDirectoryOf(const std::string& path) {
  if (Strikes(FileStep::kSyncDirectory)) return false;
  // Opened directly, so it counts as no kOpen call and needs no entry in the watched paths.
  int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  errno = error;
  if (synced) Report(FileChangeKind::kSyncDirectory, DirectoryOf(path));
  return synced;
}

bool LinkFile(const std::string& from, const std::string& to) {
  if (Strikes(FileStep::kLink)) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  Report(FileChangeKind::kLink, from, to);
  return true;
}

bool RemoveFile(const std::string& path) {
  if (Strikes(FileStep::kRemove)) return false;
  if (::unlink(path.c_str()) == 0) {
    Report(FileChangeKind::kRemove, path);
    return true;
  }
  // A missing name is a success but no change, so nothing is reported.
  return errno == ENOENT;
}

bool TruncateFile(const std::string& path, long long length) {
  if (Strikes(FileStep::kTruncate)) return false;
  // Passes through OpenFile and SyncFile, so one call here also counts as a kOpen and a kSync; the
  // close below is direct and counts as none.
  int fd = OpenFile(path, O_WRONLY);
  if (fd < 0) return false;
  bool done = ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  if (done) Report(FileChangeKind::kTruncate, path, {}, length);
  done = done && SyncFile(fd);
  int error = errno;
  Watched().paths.erase(fd);
  ::close(fd);
  errno = error;
  return done;
}

// The descriptor's position stays put; the journal opens with O_APPEND, so its next write still
// lands at the new end.
bool CutOpenFile(int fd, long long length) {
  if (Strikes(FileStep::kTruncate)) return false;
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return false;
  Report(FileChangeKind::kTruncate, PathOf(fd), {}, length);
  return true;
}

DurableReplacement::DurableReplacement(std::string path) : path_(std::move(path)), temporary_(path_ + ".tmp") {
  struct stat old_file {};
  const bool had_file = ::stat(path_.c_str(), &old_file) == 0;
  fd_ = OpenFile(temporary_, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd_ < 0) {
    failed_ = true;
    Failed(&error_, "cannot create", temporary_);
    return;
  }
  // The mode given to open is narrowed by the umask and ignored for a leftover temporary file, so
  // the old file's bits are set explicitly.
  if (had_file) ::fchmod(fd_, old_file.st_mode & 07777);  // keep the file's permissions
}

DurableReplacement::~DurableReplacement() {
  // A descriptor still open here means that Commit never got as far as closing it and no step
  // failed.
  if (fd_ >= 0) Abandon("abandoned");
}

// Cleans up with direct calls, which no installed fault can fail, and restores errno so that the
// message names the failed step's error.
bool DurableReplacement::Abandon(const char* what) {
  const int saved = errno;
  if (fd_ >= 0) {
    Watched().paths.erase(fd_);
    ::close(fd_);
    fd_ = -1;
  }
  if (::unlink(temporary_.c_str()) == 0) Report(FileChangeKind::kRemove, temporary_);
  errno = saved;
  failed_ = true;
  return Failed(&error_, what, temporary_);
}

bool DurableReplacement::Write(std::string_view bytes) {
  if (failed_ || fd_ < 0) return false;
  return WriteAll(fd_, bytes) || Abandon("cannot write");
}

bool DurableReplacement::Commit() {
  if (failed_ || fd_ < 0) return false;
  // The flush must precede the rename: otherwise a power cut could leave the name on a file whose
  // bytes never reached the disk.
  if (!SyncFile(fd_)) return Abandon("cannot flush");
  const bool closed = CloseFile(fd_);
  // CloseFile gives the descriptor up even when it fails, so Abandon must not close that number
  // again.
  fd_ = -1;
  if (!closed) return Abandon("cannot close");
  if (!RenameFile(temporary_, path_)) return Abandon("cannot rename over the file from");
  renamed_ = true;
  // No Abandon from here on: the temporary name has become the file itself, and only the failure
  // is recorded.
  if (!SyncDirectoryOf(path_)) {
    failed_ = true;
    return Failed(&error_, "cannot flush the directory of", path_);
  }
  return true;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string* error) {
  DurableReplacement file(path);
  const bool replaced = file.Write(bytes) && file.Commit();
  if (!replaced && error) *error = file.Error();
  return replaced;
}
