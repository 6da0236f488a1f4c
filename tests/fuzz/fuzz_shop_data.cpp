// SHOPDATA.EVC as both programs read it: the whole file at the counter, lines 1 to 7 in
// the office. A file that breaks the format may only give DataFileError. What reads is
// written back at every day's end: from the second write-back on, the file must not
// drift. (The first may change it: a currency sign cut short by its line end comes back
// padded to its two characters.)
#include <cstdlib>

#include "common/data/shop_data.h"
#include "common/data/text_file.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzInputFile("SHOPDATA.EVC", data, size);
  try {
    ReadOfficeShopDataLines(path);
  } catch (const DataFileError&) {
  }
  try {
    auto write_back = [](const std::string& from) {
      const std::string bytes = FormatShopData(ReadShopData(from));
      return FuzzInputFile("SHOPDATA.EVC", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    };
    const std::string first = write_back(path);
    const std::string second_bytes = FormatShopData(ReadShopData(first));
    if (FormatShopData(ReadShopData(write_back(first))) != second_bytes) std::abort();
  } catch (const DataFileError&) {
  }
  return 0;
}
