#include "common/data/journal_end_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Walks back over a tail of ^Z and line ends; mark is lowered to each ^Z met. False once
// a byte of the journal's lines is met.
bool BackOverTail(std::string_view bytes, std::int64_t offset, std::int64_t& mark) {
  for (std::size_t i = bytes.size(); i > 0; --i) {
    const char c = bytes[i - 1];
    if (c == kEndOfFileMark) {
      mark = offset + static_cast<std::int64_t>(i - 1);
    } else if (c != '\r' && c != '\n') {
      return false;
    }
  }
  return true;
}

// From the end, a block at a time: the tail is a few bytes, the journal may be large.
std::int64_t LengthBeforeMark(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  std::int64_t mark = st.st_size;
  constexpr std::int64_t kBlock = 4096;
  char block[kBlock];
  for (std::int64_t end = st.st_size; end > 0;) {
    const std::int64_t from = end > kBlock ? end - kBlock : 0;
    const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - from), from);
    if (got < 0 && errno == EINTR) continue;
    if (got != end - from) return -1;
    if (!BackOverTail(std::string_view(block, static_cast<std::size_t>(got)), from, mark)) break;
    end = from;
  }
  return mark;
}

}  // namespace

std::size_t JournalLengthBeforeMark(std::string_view bytes) {
  std::int64_t mark = static_cast<std::int64_t>(bytes.size());
  BackOverTail(bytes, 0, mark);
  return static_cast<std::size_t>(mark);
}

std::int64_t JournalFileLengthBeforeMark(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  const std::int64_t length = LengthBeforeMark(fd);
  ::close(fd);
  return length;
}
