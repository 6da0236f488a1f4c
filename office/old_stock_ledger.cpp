#include "office/old_stock_ledger.h"

#include <fcntl.h>
#include <sys/stat.h>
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

constexpr std::size_t kChunk = 1 << 16;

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
  // Read straight into the string, sized by the file, rather than copied from chunks.
  struct stat st {};
  const std::size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  std::size_t have = 0;
  bytes.resize(expected + 1);  // one byte more, to see the end without a second read
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2 + kChunk);  // grown since, or no size
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      FailWith(path, DataFileError::Reason::kCannotRead, "the file cannot be read", error);
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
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
  // The lines' sums wait in a batch whose table slots are fetched from memory together,
  // rather than each line waiting for its own.
  struct Sum {
    std::uint64_t code;
    std::int64_t quantity;
  };
  constexpr std::size_t kBatch = 16;
  Sum batch[kBatch];
  std::size_t waiting = 0;
  auto add_batch = [&] {
    for (std::size_t i = 0; i < waiting; ++i) cumulative.Add(batch[i].code) += batch[i].quantity;
    waiting = 0;
  };
  for (ByteLine line; lines.Next(line);) {
    const std::string_view text = line.WithoutCr();
    Sum& sum = batch[waiting];
    if (!ReadStockLedgerLineInColumns(text, sum.quantity)) {
      const StockLedgerLineRead read = ReadStockLedgerLine(text);
      if (!read.ok) throw DataFileError(path, line.number, read.reason, read.error);
      sum.quantity = read.cumulative;
    }
    sum.code = CodeCountTable::Pack(text.substr(0, kStockLedgerCodeWidth));
    cumulative.Prefetch(sum.code);
    if (++waiting == kBatch) add_batch();
  }
  add_batch();
  return cumulative;
}

}  // namespace office
