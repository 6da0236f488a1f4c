/*
 * Looks for the record of an earlier run and, when it finds one, parses it, has UndoRun reverse
 * the changes, and only then shows what was undone. The order matters because the screen states
 * the undoing as done. Both failure branches rely on OfficeStopScreen not returning: after a
 * failed parse there is no record to dereference.
 */
#include "office/interrupted_run.h"

#include <string>

#include "common/data/durable_file.h"
#include "common/kit/screen_kit.h"
#include "office/file_contents.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"
#include "office/run_record.h"
#include "office/run_undo.h"

namespace office {
namespace {

void InterruptedRunScreen(const OfficeRunRecord& record) {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(23, 4, "THE LAST OFFICE RUN WAS CUT SHORT");
  GotoXY(23, 5);
  WriteRepeated(205, 33);
  WriteAt(10, 8, "It had changed some of the books; all of its changes are undone:");
  int row = 10;
  for (const LedgerRename& rename : record.renames) {
    WriteAt(12, row, rename.from + " has its own name again");
    row += 2;
  }
  // Each rename moves row down by two from 10, so four renames put these two lines at 18 and 20,
  // the last places above the closing line at 21.
  WriteAt(12, row, "DAYBYDAY.EVC and SPERSON.EVC end where they ended before it");
  WriteAt(12, row + 2, "SOLD.EVC and FOLDED.EVC are as they were before it");
  WriteAt(10, 21, "This run now folds the journal as usual.");
  PressAnyKeyGrey();
}

}  // namespace

void UndoInterruptedRun() {
  const auto text = ReadFileBytes(kRunRecordName);
  if (!text) {
    // Left by a run killed after removing its record.
    if (FileExists(kKeptStockLedgerName)) RemoveFile(kKeptStockLedgerName);
    return;
  }
  const auto record = ParseRunRecord(*text);
  if (!record) {
    OfficeStopScreen("A FILE CANNOT BE READ - STOPPED", kRunRecordName,
                     std::string(kRunRecordName) + ": not a record of a run",
                     "No ledger has been changed. The last run may be half done.");
  }
  std::string error;
  if (!UndoRun(*record, &error)) {
    OfficeStopScreen("THE LAST RUN CANNOT BE UNDONE - STOPPED", kRunRecordName, error,
                     "OFFICE.RUN is kept: the next run tries again.");
  }
  InterruptedRunScreen(*record);
}

}  // namespace office
