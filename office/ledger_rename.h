#pragma once
// Keeping the two appended ledgers under dated names, so that a run can start fresh
// ones: DAYBYDAY.EVC becomes DAYBYDAY-YYYYMMDD.EVC and SPERSON.EVC SPERSON-YYYYMMDD.EVC
// from the run date. An existing file is never overwritten: a second rename on the same
// day takes the name with -2, then -3, and so on. The two go together: both are renamed
// or neither, as a day ledger without its sales-person ledger is half a book.

#include <string>
#include <vector>

namespace office {

struct LedgerRename {
  std::string from;  // "DAYBYDAY.EVC"
  std::string to;    // "DAYBYDAY-19940105.EVC"
};

// The first free dated name for the ledger stem ("DAYBYDAY") on the given date.
std::string FreeDatedLedgerName(const std::string& stem, int year, int month, int day);
// The renames of both ledgers from the run date; a ledger that is missing or empty holds
// nothing to keep and is left out.
std::vector<LedgerRename> PlanLedgerRenames();
// One ledger to its new name, which must be free. A hard link first, so the file has a
// name at every moment; where the file system or the file refuses links (FAT, an
// append-only file) a plain rename.
bool RenameLedger(const LedgerRename& rename, std::string* error);
// The planned renames, all or none: a rename that fails puts the ones before it back.
// The directory is flushed afterwards. False with error naming the ledger and the cause.
bool RenameLedgersTogether(const std::vector<LedgerRename>& plan, std::string* error);
// Gives a ledger its own name back: the work of RenameLedger undone, whichever of its
// steps it reached. A ledger never renamed is left alone.
bool PutLedgerNameBack(const LedgerRename& rename);

}  // namespace office
