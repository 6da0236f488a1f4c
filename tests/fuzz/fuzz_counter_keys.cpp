// Key streams into the scripted counter, the first minutes of a day: each input byte is
// one key or word of the counter's own (a sales person, a code of the price list, Y/N, a
// digit, a tender key, RETURN, PETTY, NEW, DRAWER, DAYEND) or a stray key. After the run
// the checks of the random days: the journal lines whole, the office's fold equal to the
// counter's day figures, change right, the shop data only written back. A fault aborts.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/platform/scripted_platform.h"
#include "tests/reliability/random_day.h"
#include "tests/reliability/shop_day.h"

namespace {

constexpr std::array<const char*, 48> kKeys = {
    "<ret>", "<ret>",  "A<wait 1000>", "B<wait 1000>", "C<wait 1000>", "E<wait 1000>", "MILK01", "BREAD1", "TEA001",
    "XYZ<ret>", "F<ret>", "Y",  "N",  "0",  "1",  "2",  "5",  "9",  ".",  "C",  "Q",  "T",  "c",
    "RETURN", "PETTY<ret>", "NEW<ret>", "DRAWER", "DAYEND", "Shoes<ret>", "ABC123", "1.50<ret>", "12.50<ret>",
    "<esc>", "<bs>", "<up>", "<down>", "<left>", "<right>", "<f1>", "<f10>", "<home>", "<del>", "<tab>", "G", "z",
    "<lf>", "<wait 70000>", "D<wait 1000>"};
// A run is the first minutes of a day: longer inputs are cut here.
constexpr std::size_t kMaxKeys = 400;

// The process's own shop folder. The run goes into it and back out, so that libFuzzer
// writes what it finds where it was started.
const std::filesystem::path& ShopFolder() {
  static const std::filesystem::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path d =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("virmo-fuzz-counter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(ShopFolder());
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  std::ofstream("SHOPDATA.EVC", std::ios::binary) << shop_day::ShopDataText();
  std::ofstream("PRICELST.EVC", std::ios::binary) << shop_day::PriceListText();
  std::string keys = "<ret><ret><ret><ret>";  // title, file check, port report, printer test
  for (std::size_t i = 0; i < size && i < kMaxKeys; ++i) keys += kKeys[data[i] % kKeys.size()];
  ScriptedPlatform scripted;
  scripted.SetNow(shop_day::kDayStart);
  scripted.Type(keys);
  const CounterRunResult run = RunCounterAndCheck(scripted);
  std::filesystem::current_path(started_in);
  if (run.faults.empty()) return 0;
  for (const auto& fault : run.faults) std::fprintf(stderr, "counter check: %s\n", fault.c_str());
  std::fprintf(stderr, "keys: %s\n", keys.c_str());
  std::abort();
}
