#include "office/folded_record.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/kit/screen_kit.h"

namespace office {
namespace {

// CRC-32 eight bytes at a time ("slicing by 8"): table k gives the CRC of a byte followed
// by k zero bytes. A year's journal is read in a fraction of a second.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (int k = 1; k < 8; ++k) {
    for (std::uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  }
  return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::uint32_t JournalChecksum(std::string_view bytes, std::uint32_t before) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  std::uint32_t c = ~before;
  for (; left >= 8; p += 8, left -= 8) {
    const std::uint32_t one = LittleEndian32(p) ^ c, two = LittleEndian32(p + 4);
    c = kCrc[7][one & 0xFF] ^ kCrc[6][(one >> 8) & 0xFF] ^ kCrc[5][(one >> 16) & 0xFF] ^ kCrc[4][one >> 24] ^
        kCrc[3][two & 0xFF] ^ kCrc[2][(two >> 8) & 0xFF] ^ kCrc[1][(two >> 16) & 0xFF] ^ kCrc[0][two >> 24];
  }
  for (; left > 0; ++p, --left) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}

FoldedJournal MeasureJournal(std::string_view bytes) {
  FoldedJournal folded;
  folded.length = static_cast<long long>(bytes.size());
  folded.lines = std::count(bytes.begin(), bytes.end(), '\n');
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
  std::snprintf(year, sizeof year, "%02d", ((f.year % 100) + 100) % 100);
  return std::to_string(f.day) + " " + kMonths[(f.month - 1 + 12) % 12] + " " + year;
}

}  // namespace office
