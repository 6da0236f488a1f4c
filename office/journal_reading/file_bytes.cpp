/*
 * Gives the bytes of a file as one block: a regular file that is not empty is mapped, and anything
 * else, or a failed mapping, is read into a string. The descriptor is closed once that is done,
 * since a mapping outlives it.
 */
#include "office/journal_reading/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int OpenForReading(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// error: the system's error when reading stopped before the end.
std::string ReadAll(int fd, int& error) {
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // The bytes read so far are still returned, so only error tells a failure from the end.
    if (got < 0) error = errno;
    if (got <= 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

FileBytes::FileBytes(const std::string& path) : FileBytes(OpenForReading(path)) {}

FileBytes::FileBytes(int fd) {
  if (fd < 0) return;
  open_ = true;
  struct stat st {};
  // mmap refuses a length of zero, so an empty file goes to ReadAll.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    // Populated at once: one pass touches every page anyway.
    void* m = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (m != MAP_FAILED) {
      mapping_ = m;
      data_ = static_cast<const char*>(m);
      size_ = static_cast<std::size_t>(st.st_size);
      ::madvise(m, size_, MADV_SEQUENTIAL);
    }
  }
  if (!mapping_) {
    copy_ = ReadAll(fd, read_error_);
    data_ = copy_.data();
    size_ = copy_.size();
  }
  ::close(fd);
}

FileBytes::~FileBytes() {
  if (mapping_) ::munmap(mapping_, size_);
}
