#pragma once
// FOLDED.EVC: what the last complete office run folded. Neither program empties the
// journal, so a later run that finds the journal still beginning with those very bytes
// would add them to every ledger a second time; the record lets it ask first.
//
// One line: the journal's length in bytes (12 columns), its lines (10), the CRC-32 of
// those bytes (8 hex digits), and the run date as in the ledgers ("  5. 1.1994").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace office {

inline constexpr const char* kFoldedRecordName = "FOLDED.EVC";

struct FoldedJournal {
  long long length = 0;
  long long lines = 0;
  std::uint32_t checksum = 0;
  int day = 0, month = 0, year = 0;
};

// CRC-32; before is the checksum of the bytes ahead of these, so a journal's checksum
// can go on from that of its start.
std::uint32_t JournalChecksum(std::string_view bytes, std::uint32_t before = 0);
// Length, lines and checksum of the journal's bytes; the date is left to the caller.
FoldedJournal MeasureJournal(std::string_view bytes);
std::string FormatFoldedRecord(const FoldedJournal& folded);
// Nothing for a record that is not one line of this form.
std::optional<FoldedJournal> ParseFoldedRecord(std::string_view text);
// True when the journal starts with exactly the bytes the record describes. A record of
// an empty journal matches nothing: nothing was folded that could be folded again.
bool JournalBeginsWith(std::string_view journal, const FoldedJournal& folded);
// "5 Jan 94"
std::string FoldedDateText(const FoldedJournal& folded);

}  // namespace office
