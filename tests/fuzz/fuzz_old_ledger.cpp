// SOLD.EVC of the previous run, read for its cumulative quantities; and each of its lines
// by the short reading of lines in columns, which must read what the whole reading reads.
#include <string_view>

#include "common/data/text_file.h"
#include "office/journal_reading/byte_lines.h"
#include "office/old_stock_ledger.h"
#include "office/stock_ledger_line_read.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    office::ReadOldStockLedger(FuzzInputFile("SOLD.EVC", data, size));
  } catch (const DataFileError&) {
  }
  ByteLines lines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (ByteLine line; lines.Next(line);) {
    std::int64_t cumulative;
    if (!office::ReadStockLedgerLineInColumns(line.WithoutCr(), cumulative)) continue;
    const office::StockLedgerLineRead read = office::ReadStockLedgerLine(line.WithoutCr());
    if (!read.ok || read.cumulative != cumulative) __builtin_trap();
  }
  return 0;
}
