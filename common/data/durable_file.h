#pragma once
// The system calls through which the data files are made durable: whole-file replacement
// (temporary file, flush, rename, flush of the directory) and the journal's appends.
// They all pass one seam, so a test can make the n-th open, write, flush, close or rename
// fail with the error of its choice (ENOSPC, EIO ...), a write after part of its bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class FileStep { kOpen, kWrite, kSync, kClose, kRename, kSyncDirectory, kLink, kRemove, kTruncate };
constexpr int kFileStepCount = 9;

// The n-th call (1-based, counted from when the fault is installed) of the step fails with
// error. A failing write first writes partial_bytes of its bytes, as a full disk does.
// With from_then_on every later call of the step fails too, as on a file system that
// refuses the step altogether (links on FAT).
struct FileFault {
  FileStep step = FileStep::kWrite;
  int nth = 1;
  int error = 0;
  std::size_t partial_bytes = 0;
  bool from_then_on = false;
};

// Installs faults for its lifetime; with none it only counts the calls.
class ScopedFileFault {
 public:
  ScopedFileFault();
  explicit ScopedFileFault(FileFault fault);
  explicit ScopedFileFault(std::vector<FileFault> faults);  // the first that strikes fails a call
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;
  int Calls(FileStep step) const;  // calls of the step so far
  bool Fired() const;              // a fault has struck
};

// The seam itself. Each returns false (or -1) with errno set on failure.
int OpenFile(const std::string& path, int flags, int mode = 0666);
bool WriteAll(int fd, std::string_view bytes);
bool SyncFile(int fd);
bool CloseFile(int fd);
bool RenameFile(const std::string& from, const std::string& to);
bool SyncDirectoryOf(const std::string& path);
// A second name for a file; never replaces an existing name.
bool LinkFile(const std::string& from, const std::string& to);
// Removes a name; a name that is not there counts as removed.
bool RemoveFile(const std::string& path);
// Cuts the file back to length bytes and flushes it.
bool TruncateFile(const std::string& path, long long length);
// Cuts an open file back to length bytes, without a flush.
bool CutOpenFile(int fd, long long length);

// Replaces the file's content so that at every moment it is either the old or the new
// complete file: the bytes go to "<path>.tmp" in the same directory, which is flushed and
// renamed over the file, and then the directory is flushed. On failure the temporary file
// is removed, the old file stays as it was, false is returned and error (if given) tells
// the step and the system's error. A failing flush of the directory after the rename also
// gives false: the file is then complete, old or new.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// ReplaceFileDurably in steps, for a file written in pieces as it is made, so that a
// large file is never held whole in memory: each Write adds its bytes to "<path>.tmp",
// and Commit flushes it, renames it over the file and flushes the directory. Until the
// rename the old file stays as it was; a failed step, or an end without Commit, removes
// the temporary file. After a false, Error() tells the step and the system's error.
class DurableReplacement {
 public:
  explicit DurableReplacement(std::string path);
  ~DurableReplacement();
  DurableReplacement(const DurableReplacement&) = delete;
  DurableReplacement& operator=(const DurableReplacement&) = delete;

  bool Write(std::string_view bytes);
  bool Commit();
  // After a failed Commit: whether the new file took the name all the same (only the
  // flush of the directory failed), so that it is complete but not yet safe on disk.
  bool Renamed() const { return renamed_; }
  const std::string& Error() const { return error_; }

 private:
  bool Abandon(const char* what);

  std::string path_, temporary_;
  int fd_ = -1;
  bool failed_ = false;
  bool renamed_ = false;
  std::string error_;
};
