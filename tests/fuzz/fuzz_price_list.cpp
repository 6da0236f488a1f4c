// PRICELST.EVC: the counter's reading of one line and the office's reading of the whole
// list. A broken line may only be refused (false) or give DataFileError; the office's
// reading on the bytes gives what the text-file reader gives.
#include "common/data/price_list.h"
#include "common/data/text_file.h"
#include "office/stock_inputs.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/office/price_list_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    PriceListEntry entry;
    ParseCounterPriceLine(bytes.substr(start, end - start), entry);
    start = end + 2;
  }
  const std::string path = FuzzInputFile("PRICELST.EVC", data, size);
  if (PriceListReading(office::ReadOfficePriceList, path) != PriceListReading(office::ReadOfficePriceListByReader, path))
    __builtin_trap();
  return 0;
}
