/*
 * Reads consecutive plain lines until one is refused, room runs out or the buffer's end is near,
 * each length giving the start of the next line.
 */
#include "office/journal_reading/plain_line_scan.h"

#include "office/journal_reading/plain_line_read.h"

bool PlainLinesReadable() {
#ifdef VIRMO_PLAIN_LINES
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

#ifdef VIRMO_PLAIN_LINES
namespace {

using plain_line_read::ReadPlainLineWide;

__attribute__((target("avx2"))) std::size_t ReadPlainLinesWide(const char* p, const char* end, FoldLineValues* values,
                                                              unsigned char* lengths, std::size_t room) {
  std::size_t count = 0;
  // The last lines of a buffer stay unread, even plain ones, once fewer than 96 bytes remain.
  for (; count < room && end - p >= static_cast<std::ptrdiff_t>(kPlainLineReach); ++count) {
    const std::size_t length = ReadPlainLineWide(p, values[count]);
    // A refused line may have left its quantity or amounts in values[count]; the returned count
    // leaves that entry out.
    if (length == 0) break;
    lengths[count] = static_cast<unsigned char>(length);
    p += length;
  }
  return count;
}

}  // namespace
#endif

std::size_t ReadPlainLines(const char* p, const char* end, FoldLineValues* values, unsigned char* lengths,
                           std::size_t room) {
#ifdef VIRMO_PLAIN_LINES
  if (PlainLinesReadable()) return ReadPlainLinesWide(p, end, values, lengths, room);
#else
  (void)p, (void)end, (void)values, (void)lengths, (void)room;
#endif
  return 0;
}

