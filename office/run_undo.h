#pragma once
// Undoing what an office run changed, from its record (OFFICE.RUN): the ledgers get their
// own names back, DAYBYDAY.EVC and SPERSON.EVC are cut back to their lengths before the
// run, SOLD.EVC and FOLDED.EVC get their bytes from before the run again, and then the
// record and the kept SOLD.EVC are removed. Every step may be repeated, so a run killed
// while it undoes is undone again by the next.

#include <string>

#include "office/run_record.h"

namespace office {

// False with error naming the file and the cause; the record is then still there.
bool UndoRun(const OfficeRunRecord& record, std::string* error);

}  // namespace office
