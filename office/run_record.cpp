/*
 * Turns the undo record into text and back. FormatRunRecord writes four fixed lines, the renames
 * and END; ParseRunRecord takes the lines by position, so both must keep the same order. A text
 * that is short, reordered or malformed gives nothing instead of a half-filled record, since its
 * lengths and names decide how the ledgers are put back.
 */
#include "office/run_record.h"

#include <cstdlib>
#include <utility>

#include "office/office_state.h"

namespace office {
namespace {

constexpr std::string_view kNone = "NONE";

// The line's value after "<key> ", or nothing.
std::optional<std::string_view> ValueAfter(std::string_view line, std::string_view key) {
  // The size test comes first so that line[key.size()] exists. The blank after the key turns down
  // a longer word that merely starts with it.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
    return std::nullopt;
  }
  return line.substr(key.size() + 1);
}

std::optional<long long> Length(std::string_view text) {
  // Digits only: an empty text, a sign or a blank gives nothing, where strtoll alone would accept
  // some of them.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return {};  // a record is whole lines or nothing
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace

std::string FormatRunRecord(const OfficeRunRecord& r) {
  std::string text;
  text += std::string(kDayLedgerName) + " " + std::to_string(r.day_ledger_length) + "\r\n";
  text += std::string(kPersonLedgerName) + " " + std::to_string(r.person_ledger_length) + "\r\n";
  text += std::string(kStockLedgerName) + (r.stock_ledger_kept ? " KEPT" : " NONE") + "\r\n";
  text += "FOLDED.EVC " + (r.folded_line.empty() ? std::string(kNone) : r.folded_line) + "\r\n";
  for (const LedgerRename& rename : r.renames) text += "RENAME " + rename.from + " " + rename.to + "\r\n";
  return text + "END\r\n";
}

std::optional<OfficeRunRecord> ParseRunRecord(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  // The four fixed lines and END are the least a record can have. A text cut anywhere before the
  // end of END fails here, because SplitLines gives no lines for an unfinished one.
  if (lines.size() < 5 || lines.back() != "END") return std::nullopt;
  OfficeRunRecord r;
  const auto day = ValueAfter(lines[0], kDayLedgerName);
  const auto person = ValueAfter(lines[1], kPersonLedgerName);
  const auto sold = ValueAfter(lines[2], kStockLedgerName);
  const auto folded = ValueAfter(lines[3], "FOLDED.EVC");
  if (!day || !person || !sold || !folded) return std::nullopt;
  const auto day_length = Length(*day), person_length = Length(*person);
  if (!day_length || !person_length || (*sold != "KEPT" && *sold != kNone)) return std::nullopt;
  r.day_ledger_length = *day_length;
  r.person_ledger_length = *person_length;
  r.stock_ledger_kept = *sold == "KEPT";
  if (*folded != kNone) r.folded_line = std::string(*folded);
  // Stops before END: a record of six lines has one rename, at index 4.
  for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
    const auto names = ValueAfter(lines[i], "RENAME");
    const std::size_t blank = names ? names->find(' ') : std::string_view::npos;
    // Both names must be there: in "DAYBYDAY.EVC X" the blank is at 12, leaving "X" as the new
    // name. A second blank stays in that name and is refused below.
    if (blank == std::string_view::npos || blank == 0 || blank + 1 == names->size()) return std::nullopt;
    LedgerRename rename{std::string(names->substr(0, blank)), std::string(names->substr(blank + 1))};
    // Only the two ledgers are ever renamed, and only within the shop folder.
    if ((rename.from != kDayLedgerName && rename.from != kPersonLedgerName) ||
        rename.to.find_first_of("/ ") != std::string::npos) {
      return std::nullopt;
    }
    r.renames.push_back(std::move(rename));
  }
  return r;
}

}  // namespace office
