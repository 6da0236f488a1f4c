// What the real virmo costs while it waits at "Sales Person Code >" with nobody at the
// counter: the writes and bytes it sends to the terminal, how often it wakes up, and the
// CPU it takes, over a window in which no minute turns (the clock's one change). The
// program runs on a pseudo-terminal this benchmark holds, on a copy of the sample shop.
// Run it by hand: bench_idle_prompt_bench [path of virmo] [seconds, default 10]. It
// prints the figures and judges nothing.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/bench/program_on_pty.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Named counters of a /proc file of "name: value" or "name value" lines.
std::map<std::string, long long> ProcCounters(const std::string& path) {
  std::map<std::string, long long> counters;
  std::ifstream in(path);
  std::string name;
  long long value = 0;
  while (in >> name >> value) {
    if (!name.empty() && name.back() == ':') name.pop_back();
    counters[name] = value;
    in.ignore(1 << 20, '\n');
  }
  return counters;
}

struct Sample {
  long long write_calls = 0, bytes_written = 0;
  long long wake_ups = 0;  // context switches: each sleep that ends is one
  long long cpu_ns = 0;
};

Sample TakeSample(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  Sample s;
  const auto io = ProcCounters(proc + "/io");
  s.write_calls = io.count("syscw") ? io.at("syscw") : -1;
  s.bytes_written = io.count("wchar") ? io.at("wchar") : -1;
  std::map<std::string, long long> status;
  std::ifstream status_file(proc + "/status");
  for (std::string line; std::getline(status_file, line);) {
    std::istringstream fields(line);
    std::string name;
    long long value = 0;
    if (fields >> name >> value) status[name] = value;
  }
  s.wake_ups = status["voluntary_ctxt_switches:"] + status["nonvoluntary_ctxt_switches:"];
  // The time on the CPU in nanoseconds; the tick counts of /proc/PID/stat are too coarse
  // for a program that should hardly run.
  std::ifstream schedstat(proc + "/schedstat");
  if (!(schedstat >> s.cpu_ns)) s.cpu_ns = -1;
  return s;
}

class ShopCopy {
 public:
  ShopCopy() {
    std::string pattern = (fs::temp_directory_path() / "virmo-idle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    for (const char* name : {"SHOPDATA.EVC", "PRICELST.EVC"}) fs::copy_file(fs::path(VIRMO_SAMPLE_DIR) / name, path_ / name);
  }
  ~ShopCopy() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Keys past the start-up screens (title, file check, port report) until the sale
// screen asks for the sales person; no key is typed once it does.
bool ReachSalesPersonPrompt(ProgramOnPty& program) {
  std::string seen;
  const auto give_up = Clock::now() + 30s;
  while (Clock::now() < give_up) {
    program.Read(give_up, 400ms);
    seen += program.TakeReceived();
    if (seen.find("Sales Person Code") != std::string::npos) return true;
    program.Type("\r");
  }
  return false;
}

// Waits, when needed, so that the measured window holds no turn of the minute.
void StartAfterMinuteTurnIfNeeded(int seconds) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (local.tm_sec + seconds + 1 < 60) return;
  std::this_thread::sleep_for(std::chrono::seconds(61 - local.tm_sec));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program =
      argc > 1 ? argv[1] : (fs::read_symlink("/proc/self/exe").parent_path() / "virmo").string();
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (!fs::exists(program) || seconds <= 0) {
    std::fprintf(stderr, "usage: %s [path of virmo] [seconds]\n", argv[0]);
    return 2;
  }
  ShopCopy shop;
  ProgramOnPty virmo(program, shop.path());
  if (!ReachSalesPersonPrompt(virmo)) {
    std::fprintf(stderr, "virmo did not reach the sales-person prompt\n");
    return 1;
  }
  virmo.Read(Clock::now() + 2s, 500ms);  // the first passes of the wait settle
  StartAfterMinuteTurnIfNeeded(seconds);
  virmo.Read(Clock::now() + 1s, 200ms);
  virmo.TakeReceived();

  const Sample before = TakeSample(virmo.pid());
  const auto start = Clock::now();
  const long long chunks = virmo.Read(start + std::chrono::seconds(seconds));
  const Sample after = TakeSample(virmo.pid());
  const double elapsed_s = std::chrono::duration<double>(Clock::now() - start).count();
  const std::size_t arrived = virmo.TakeReceived().size();

  std::printf("virmo at \"Sales Person Code >\", %d s, no minute turning:\n", seconds);
  std::printf("  %-34s %lld\n", "write calls", after.write_calls - before.write_calls);
  std::printf("  %-34s %lld\n", "bytes written", after.bytes_written - before.bytes_written);
  std::printf("  %-34s %zu in %lld reads\n", "bytes arriving at the terminal", arrived, chunks);
  std::printf("  %-34s %lld\n", "wake-ups (context switches)", after.wake_ups - before.wake_ups);
  if (before.cpu_ns >= 0 && after.cpu_ns >= 0)
    std::printf("  %-34s %.3f %%\n", "CPU", 100.0 * static_cast<double>(after.cpu_ns - before.cpu_ns) / 1e9 / elapsed_s);
  return 0;
}
