/*
 * Reduces a journal's bytes to a length, a line count and a CRC-32, and converts those figures and
 * a date to and from one line of text. A parsed record can later be held against a journal, whose
 * first bytes are checksummed again over the recorded length.
 */
#include "office/folded_record.h"

#include <cstdio>

#include "common/kit/screen_kit.h"
#include "office/journal_reading/crc32.h"
#include "office/journal_reading/line_end_count.h"

namespace office {
namespace {

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::uint32_t JournalChecksum(std::string_view bytes, std::uint32_t before) {
  // The register is the complement of a finished checksum, so before = 0 starts it at 0xFFFFFFFF
  // and an earlier result resumes where it ended.
  return ~crc32::Update(~before, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

FoldedJournal MeasureJournal(std::string_view bytes) {
  FoldedJournal folded;
  folded.length = static_cast<long long>(bytes.size());
  folded.lines = static_cast<long long>(CountLineEnds(bytes));
  if (!bytes.empty() && bytes.back() != '\n') ++folded.lines;  // a last line cut short
  folded.checksum = JournalChecksum(bytes);
  return folded;
}

std::string FormatFoldedRecord(const FoldedJournal& f) {
  char checksum[9];
  std::snprintf(checksum, sizeof checksum, "%08X", static_cast<unsigned>(f.checksum));
  return IntText(f.length, 12) + " " + IntText(f.lines, 10) + " " + checksum + " " + IntText(f.day, 2) + "." +
         IntText(f.month, 2) + "." + std::to_string(f.year) + "\r\n";
}

std::optional<FoldedJournal> ParseFoldedRecord(std::string_view text) {
  const std::string line(text);
  FoldedJournal f;
  unsigned checksum = 0;
  int used = 0;
  if (std::sscanf(line.c_str(), "%lld %lld %8X %d.%d.%d%n", &f.length, &f.lines, &checksum, &f.day, &f.month,
                  &f.year, &used) != 6) {
    return std::nullopt;
  }
  // %n set used to the end of the year; exactly one CR LF must follow, so a cut line or a second
  // one is refused.
  if (line.substr(static_cast<std::size_t>(used)) != "\r\n" || f.length < 0 || f.month < 1 || f.month > 12) {
    return std::nullopt;
  }
  f.checksum = checksum;
  return f;
}

bool JournalBeginsWith(std::string_view journal, const FoldedJournal& folded) {
  if (folded.length <= 0 || static_cast<long long>(journal.size()) < folded.length) return false;
  return JournalChecksum(journal.substr(0, static_cast<std::size_t>(folded.length))) == folded.checksum;
}

std::string FoldedDateText(const FoldedJournal& f) {
  char year[3];
  // The second remainder keeps a negative year within two digits: 1994 gives 94, -1 gives 99.
  std::snprintf(year, sizeof year, "%02d", ((f.year % 100) + 100) % 100);
  // Month 1 gives index 0; an unset month 0 wraps to 11 instead of indexing before the table.
  return std::to_string(f.day) + " " + kMonths[(f.month - 1 + 12) % 12] + " " + year;
}

}  // namespace office
