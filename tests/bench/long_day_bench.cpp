// A day of 100,000 entries at the counter through the scripted backend: sales paid in
// cash, sales paid by cheque and drawer openings in turn, then DAYEND. Reports the growth
// of the peak memory from entry 1,000 to the last, the time per entry over the first and
// the last 10,000 entries, and the journal flushes against the entries closed.
// Not a test: it prints its figures. Usage: bench_long_day_bench [entries] [folder]
// (the folder defaults to the system's temporary one; its disk's flushes are timed too).

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/data/file_change_observer.h"
#include "common/data/journal.h"
#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "pos/startup.h"
#include "tests/reliability/shop_day.h"
#include "tests/support/forwarding_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// The peak resident memory so far, in kB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Counts the journal's flushes and its total lines, and keeps nothing else.
struct JournalCount : FileChangeObserver {
  long flushes = 0, total_lines = 0;
  void Changed(const FileChange& c) override {
    if (c.path != kJournalFileName) return;
    flushes += c.kind == FileChangeKind::kSync;
    total_lines += c.kind == FileChangeKind::kWrite && c.bytes.rfind("# Total*", 0) == 0;
  }
};

// A printer or drawer that takes every byte and keeps none.
struct Sink : Device {
  bool Write(std::string_view) override { return true; }
};

// The scripted backend, given each entry's keys only when the one before is done, so
// that neither the key script nor the backend's records grow with the day.
class DayFeeder : public ForwardingPlatform {
 public:
  DayFeeder(ScriptedPlatform& inner, long entries) : ForwardingPlatform(inner), scripted_(inner), entries_(entries) {}
  int ReadKey() override {
    if (scripted_.KeysLeft() == 0) Feed();
    return scripted_.ReadKey();
  }
  std::unique_ptr<Device> OpenDevice(std::string_view) override { return std::make_unique<Sink>(); }

  long peak_at_1000 = -1;
  long done = -1;  // entries done; the first feed is at the title
  // The time of each block of 1,000 entries in the first and in the last 10,000: twenty
  // figures only, as a time for every entry would grow with the day itself.
  std::array<double, 10> first_blocks{}, last_blocks{};

 private:
  // The key script has run out at the prompt between sales (or, the first time, at the
  // title): the entry before is done.
  void Feed() {
    ++done;
    if (done > 0 && done % 1000 == 0) {
      const auto now = Clock::now();
      const double block = std::chrono::duration<double, std::micro>(now - block_start_).count() / 1000.0;
      if (done <= 10000) first_blocks[static_cast<std::size_t>(done / 1000 - 1)] = block;
      if (done > entries_ - 10000) last_blocks[static_cast<std::size_t>((done - entries_ + 10000) / 1000 - 1)] = block;
      block_start_ = now;
    }
    if (done == 1000) peak_at_1000 = PeakKb();
    scripted_.ClearSoundEvents();
    scripted_.ClearPauses();
    if (done == entries_) {
      scripted_.Type("DAYEND<ret><ret><ret>");
      return;
    }
    const char* const kinds[] = {"A<wait 1000>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>",
                                 "B<wait 1000>BREAD1Y3<ret>F<ret>Q6.40<ret>", "E<wait 1000>DRAWER"};
    scripted_.Type(std::string(done == 0 ? "<ret><ret><ret><ret>" : "<ret>") + kinds[done % 3]);
  }

  ScriptedPlatform& scripted_;
  long entries_;
  Clock::time_point block_start_ = Clock::now();
};

// The median of the blocks' times per entry: the machine's other work stretches single
// blocks, not the middle of them.
double Median(std::array<double, 10> blocks) {
  std::sort(blocks.begin(), blocks.end());
  return (blocks[4] + blocks[5]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 100000;
  const std::filesystem::path base = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  if (entries < 20000 || entries % 1000 != 0) {
    std::fprintf(stderr, "a multiple of 1,000 entries, at least 20,000, for two windows of 10,000\n");
    return 1;
  }
  const auto dir = base / ("long-day-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  shop_day::WriteShopFiles();

  ScriptedPlatform scripted;
  DayFeeder feeder(scripted, entries);
  InstallPlatform(&feeder);
  CalibratePauses();
  scripted.SetNow(shop_day::kDayStart);
  JournalCount journal;
  ObserveFileChanges(&journal);
  const auto start = Clock::now();
  int code = -1;
  try {
    pos::RunPointOfSale();
  } catch (const ProgramExit& e) {
    code = e.code;
  } catch (const ScriptExhausted& e) {
    std::fprintf(stderr, "%s after %ld entries\n", e.what(), feeder.done);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long peak_at_end = PeakKb();
  ObserveFileChanges(nullptr);
  InstallPlatform(nullptr);
  const auto journal_bytes = std::filesystem::file_size(kJournalFileName);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);

  if (code != 0 || feeder.done != entries) {
    std::fprintf(stderr, "the day did not run as scripted (exit %d, %ld entries)\n", code, feeder.done);
    return 1;
  }
  const double first = Median(feeder.first_blocks), last = Median(feeder.last_blocks);
  std::printf("folder: %s\n", base.c_str());
  std::printf("entries: %ld in %.1f s, journal %ju bytes\n", entries, seconds, static_cast<std::uintmax_t>(journal_bytes));
  std::printf("peak memory: %ld kB at entry 1,000, %ld kB at the end: growth %ld kB (goal: under 1024)\n",
              feeder.peak_at_1000, peak_at_end, peak_at_end - feeder.peak_at_1000);
  std::printf("time per entry (median of ten blocks of 1,000): %.1f us in the first 10,000, %.1f us in the last "
              "10,000: %.2fx (goal: within 1.2x)\n",
              first, last, last / first);
  std::printf("journal flushes: %ld for %ld total lines and one start line (goal: one per entry close)\n",
              journal.flushes, journal.total_lines);
  return 0;
}
