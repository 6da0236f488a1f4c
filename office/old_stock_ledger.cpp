#include "office/old_stock_ledger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/data/durable_file.h"
#include "common/data/text_file.h"
#include "office/journal_reading/byte_lines.h"
#include "office/stock_ledger_line_read.h"

namespace office {
namespace {

[[noreturn]] void FailWith(const std::string& path, DataFileError::Reason reason, const char* what, int error) {
  throw DataFileError(path, 1, reason, std::string(what) + ": " + std::strerror(error));
}

// The whole ledger; false when there is none.
bool ReadLedgerBytes(const std::string& path, std::string& bytes) {
  const int fd = OpenFile(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    FailWith(path, DataFileError::Reason::kCannotOpen, "the file cannot be opened", errno);
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      FailWith(path, DataFileError::Reason::kCannotRead, "the file cannot be read", error);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace

CodeCountTable ReadOldStockLedger(const std::string& path) {
  std::string bytes;
  if (!ReadLedgerBytes(path, bytes)) return CodeCountTable();
  // Room for a code per line of the usual length; more codes make the table grow.
  CodeCountTable cumulative(bytes.size() / 64);
  ByteLines lines(bytes);
  for (ByteLine line; lines.Next(line);) {
    const StockLedgerLineRead read = ReadStockLedgerLine(line.WithoutCr());
    if (!read.ok) throw DataFileError(path, line.number, read.reason, read.error);
    cumulative.Add(read.code) += read.cumulative;
  }
  return cumulative;
}

}  // namespace office
