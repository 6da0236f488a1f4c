#pragma once
// Keeping the two appended ledgers under dated names, so that a run can start fresh
// ones: DAYBYDAY.EVC becomes DAYBYDAY-YYYYMMDD.EVC and SPERSON.EVC SPERSON-YYYYMMDD.EVC
// from the run date. An existing file is never overwritten: a second rename on the same
// day takes the name with -2, then -3, and so on.

#include <string>

namespace office {

// The first free dated name for the ledger stem ("DAYBYDAY") on the given date.
std::string FreeDatedLedgerName(const std::string& stem, int year, int month, int day);
// Renames ledger_name to its first free dated name. Returns the new name, or an empty
// text when there was nothing to keep (no file, or an empty one) or the rename failed.
std::string KeepLedgerUnderDatedName(const std::string& ledger_name, const std::string& stem,
                                     int year, int month, int day);
// Both ledgers, from the run date; sets KeptDayLedgerName and KeptPersonLedgerName.
void KeepLedgersUnderDatedNames();

}  // namespace office
