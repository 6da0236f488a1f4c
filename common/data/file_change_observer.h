#pragma once
// What the durable-file seam changed on disk, one change at a time and in order, for a
// test that rebuilds what a power cut at any moment would leave: the data written to a
// file is safe only after its flush, a new name only after its directory's flush.

#include <string>

enum class FileChangeKind { kCreate, kWrite, kSync, kTruncate, kRename, kLink, kRemove, kSyncDirectory };

struct FileChange {
  FileChangeKind kind = FileChangeKind::kWrite;
  std::string path;        // the file (the directory for kSyncDirectory)
  std::string to;          // the new name of a rename or link
  long long offset = 0;    // where a write began; a truncation's new length
  std::string bytes;       // what a write wrote
};

class FileChangeObserver {
 public:
  virtual ~FileChangeObserver() = default;
  virtual void Changed(const FileChange& change) = 0;
};

// Every successful change of the seam is reported to the observer until it is taken out
// again with nullptr. Only one observer at a time.
void ObserveFileChanges(FileChangeObserver* observer);
