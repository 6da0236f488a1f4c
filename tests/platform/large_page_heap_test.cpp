#include "common/platform/large_page_heap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/proc_counter.h"

namespace {

long PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// The system's setting for transparent huge pages: the word in brackets.
std::string LargePageMode() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t open = text.find('['), close = text.find(']');
  return open == std::string::npos || close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// How often the kernel had no large page to give for a fault.
long LargePageFallbacks() { return ProcCounter("/proc/vmstat", "thp_fault_fallback"); }

constexpr std::size_t kBuffer = std::size_t{8} << 20;
constexpr long kSmallPages = static_cast<long>(kBuffer / 4096);

// In a child, so that the heap's new settings stay there: exit 0 when a buffer of
// megabytes, written through, took far fewer faults than its small pages; 2 when the
// kernel fell back to small pages for want of large ones.
int ChildWritesABuffer() {
  PutTheHeapOnLargePages();
  const long fallbacks = LargePageFallbacks();
  const long before = PageFaults();
  std::vector<char> buffer(kBuffer);
  std::memset(buffer.data(), 1, buffer.size());
  const long faults = PageFaults() - before;
  if (LargePageFallbacks() != fallbacks) return 2;
  return faults < kSmallPages / 8 ? 0 : 1;
}

TEST(LargePageHeap, ABufferOfMegabytesTakesAFewFaultsNotOneAPage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not grow the heap's break";
#endif
  const std::string mode = LargePageMode();
  if (mode != "madvise" && mode != "always") GTEST_SKIP() << "this system gives no large pages (" << mode << ")";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(ChildWritesABuffer());
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "the kernel had no large page free";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the buffer took a fault for every small page or more";
}

}  // namespace
