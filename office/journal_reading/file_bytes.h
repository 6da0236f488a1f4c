#pragma once
// The whole of a file as bytes in memory, mapped read-only rather than read and copied,
// for the passes that read a large file (the journal) from its start to its end. The
// file must not shrink while it is mapped; the two programs never run at the same time,
// so nothing writes the journal while the office program reads it.

#include <cstddef>
#include <string>
#include <string_view>

class FileBytes {
 public:
  // IsOpen() tells whether the file could be opened; an empty file gives no bytes.
  explicit FileBytes(const std::string& path);
  // The same for a file the caller has opened for reading (through its own seam, say);
  // fd is closed here.
  explicit FileBytes(int fd);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool IsOpen() const { return open_; }
  // The system's error when the file opened but could not be read (a directory, an error
  // of the disk); 0 when it was read whole.
  int ReadError() const { return read_error_; }
  std::string_view View() const { return {data_, size_}; }

 private:
  bool open_ = false;
  int read_error_ = 0;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapping_ = nullptr;  // when mapped
  std::string copy_;         // when the file could not be mapped (a pipe, say)
};
