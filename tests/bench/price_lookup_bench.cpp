// Times the counter's lookup of the last code of a 100,000-line price list, beside
// grep -m1 on the same file. Not a test: it prints the figures.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/data/price_list.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "common/platform/scripted_platform.h"
#include "pos/article_lookup.h"

namespace {

constexpr int kLines = 100000;

// Zero padding keeps every code six characters wide: 7 gives A00007 and the highest index, 99999,
// gives A99999, which with its terminator fits the eight bytes.
std::string Code(int i) {
  char code[8];
  std::snprintf(code, sizeof code, "A%05d", i);
  return code;
}

void WritePriceList(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < kLines; ++i) {
    // A formatted line takes 60 bytes with its CR LF, well inside the buffer.
    char line[96];
    std::snprintf(line, sizeof line, "%s%-27s  %8.2f %8.2f %5d\r\n", Code(i).c_str(), "Article of the bench list",
                  1 + i % 997 / 10.0, 2 + i % 991 / 10.0, i % 1000);
    out << line;
  }
}

double MillisecondsOf(auto&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::string dir_template = (std::filesystem::temp_directory_path() / "virmo-bench-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer.
  if (!mkdtemp(dir_template.data())) return 1;
  const std::filesystem::path dir = dir_template;
  std::filesystem::current_path(dir);
  WritePriceList(dir / "PRICELST.EVC");

  ScriptedPlatform platform;
  InstallPlatform(&platform);
  EnteredCode = Code(kLines - 1);

  double best = 1e9;
  bool found = true;
  for (int run = 0; run < 5; ++run) {
    // Opening and closing stay outside the timed call, and each round starts from a newly opened
    // list.
    OpenPriceList();
    // After one miss the && skips later lookups, so best means something only while found is true.
    best = std::min(best, MillisecondsOf([&] { found = found && FindArticle(); }));
    ClosePriceList();
  }
  const std::string grep = "grep -m1 '^" + EnteredCode + "' PRICELST.EVC > /dev/null";
  double grep_best = 1e9;
  // std::system goes through a shell, whose start is counted too.
  for (int run = 0; run < 5; ++run) grep_best = std::min(grep_best, MillisecondsOf([&] { (void)std::system(grep.c_str()); }));

  std::printf("price list of %d lines, %ju bytes\n", kLines,
              static_cast<std::uintmax_t>(std::filesystem::file_size(dir / "PRICELST.EVC")));
  std::printf("FindArticle of the last code: %.2f ms (best of 5)%s\n", best, found ? "" : "  NOT FOUND");
  std::printf("grep -m1 of the last code:    %.2f ms (best of 5, process start included)\n", grep_best);
  std::printf("limit: 50 ms -> %s\n", found && best < 50 ? "met" : "MISSED");

  // The platform is a local of main, so it is uninstalled before it goes out of scope.
  InstallPlatform(nullptr);
  // Steps out of the temporary folder before deleting it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return found && best < 50 ? 0 : 1;
}
