// SOLD.EVC of the previous run, read for its cumulative quantities.
#include "common/data/text_file.h"
#include "office/old_stock_ledger.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    office::ReadOldStockLedger(FuzzInputFile("SOLD.EVC", data, size));
  } catch (const DataFileError&) {
  }
  return 0;
}
