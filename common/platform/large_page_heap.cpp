#include "common/platform/large_page_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kHeapStep = std::size_t{64} << 20;  // virtual; pages are taken as touched

}  // namespace
#endif

void PutTheHeapOnLargePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // Large buffers from the heap, not mapped and unmapped one by one; freed ones kept.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The heap grows in one large step, so that the step can be advised at once.
  mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
  // The break is first moved to a large page's edge, so that all that the heap takes
  // from there on can lie on large pages; the gap below is never touched.
  auto* const before = static_cast<char*>(sbrk(0));
  if (before == reinterpret_cast<char*>(-1)) return;
  const std::uintptr_t edge = (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
  if (sbrk(static_cast<std::intptr_t>(edge - reinterpret_cast<std::uintptr_t>(before))) != before) return;
  // The heap's first buffer takes one large page less a small one at the edge and is
  // kept: the heap's own records of it land in that page's first and last small pages,
  // so the large pages above are untouched until they are advised. volatile: a compiler
  // may drop a buffer never used.
  static void* volatile holder = nullptr;
  holder = std::malloc(kLargePage - kSmallPage);
  // Only what the heap's break has taken is advised; an allocator that does not grow
  // the break (a sanitizer's) leaves it where it was.
  const std::uintptr_t from = edge + kLargePage;
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (holder == nullptr || to <= from) return;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a refusal leaves small pages
#endif
}
