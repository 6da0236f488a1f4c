#pragma once
// OFFICE.RUN: the record an office run writes, flushed, before it changes the first
// ledger byte, and removes once every ledger is written and flushed. A run that finds it
// was cut short and has left its books half done; the record tells how to undo that:
// the lengths of the two appended ledgers before the run, whether SOLD.EVC was there (its
// bytes kept beside the record in OFFICE.SLD), the line FOLDED.EVC held, and the renames
// of the ledgers on "Y".
//
// Lines, each ending in CR LF:
//   DAYBYDAY.EVC <length>
//   SPERSON.EVC <length>
//   SOLD.EVC KEPT | SOLD.EVC NONE
//   FOLDED.EVC <its line> | FOLDED.EVC NONE
//   RENAME <ledger> <dated name>          (none, one or two)
//   END

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/ledger_rename.h"

namespace office {

inline constexpr const char* kRunRecordName = "OFFICE.RUN";
inline constexpr const char* kKeptStockLedgerName = "OFFICE.SLD";

struct OfficeRunRecord {
  long long day_ledger_length = 0;
  long long person_ledger_length = 0;
  bool stock_ledger_kept = false;
  std::string folded_line;  // FOLDED.EVC without its line end; empty when there was none
  std::vector<LedgerRename> renames;
};

std::string FormatRunRecord(const OfficeRunRecord& record);
// Nothing for a text that is not a whole record.
std::optional<OfficeRunRecord> ParseRunRecord(std::string_view text);

}  // namespace office
