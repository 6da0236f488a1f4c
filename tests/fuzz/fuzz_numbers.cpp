// The number conversions of the entry fields (at most 10 characters are typed, but any
// text must convert or report a position inside it or just past it) and the text-file
// number rules.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/data/text_file.h"
#include "common/kit/number_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int16_t whole = 0;
  long double real = 0;
  const int whole_at = ConvertWholeNumber(text, whole);
  const int real_at = ConvertRealNumber(text, real);
  if (whole_at < 0 || whole_at > static_cast<int>(size) + 1) std::abort();
  if (real_at < 0 || real_at > static_cast<int>(size) + 1) std::abort();
  long value = 0;
  long double real_value = 0;
  ParseWhole(text, value);
  ParseReal(text, real_value);
  return 0;
}
