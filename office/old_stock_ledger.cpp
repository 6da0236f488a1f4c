#include "office/old_stock_ledger.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/data/durable_file.h"
#include "common/data/text_file.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/file_bytes.h"
#include "office/stock_ledger_line_read.h"

namespace office {
namespace {

[[noreturn]] void FailWith(const std::string& path, DataFileError::Reason reason, const char* what, int error) {
  throw DataFileError(path, 1, reason, std::string(what) + ": " + std::strerror(error));
}

}  // namespace

CodeCountTable ReadOldStockLedger(const std::string& path) {
  const int fd = OpenFile(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return CodeCountTable();  // the first run
    FailWith(path, DataFileError::Reason::kCannotOpen, "the file cannot be opened", errno);
  }
  // Mapped rather than read into fresh memory: the pages of a new buffer each cost a
  // fault, those of the file are there already.
  const FileBytes file(fd);
  if (file.ReadError() != 0) {
    FailWith(path, DataFileError::Reason::kCannotRead, "the file cannot be read", file.ReadError());
  }
  const std::string_view bytes = file.View();
  // Room for a code per line of the usual length; more codes make the table grow. Each
  // code is looked up once, so the table may be fuller than the journal's.
  CodeCountTable cumulative(bytes.size() / 64, TableFill::kThreeQuarters);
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
