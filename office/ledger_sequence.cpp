#include "office/ledger_sequence.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/data/durable_file.h"
#include "office/file_contents.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"
#include "office/run_record.h"
#include "office/run_undo.h"

namespace office {
namespace {

constexpr const char* kRecordHeadline = "THE RUN RECORD CANNOT BE WRITTEN - STOPPED";

std::optional<OfficeRunRecord> Begun;
FoldedJournal FoldedThisRun;

std::string SystemError(const char* what) {
  return std::string(what) + " " + kRunRecordName + ": " + std::strerror(errno);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

// The stock-sold ledger as it is before the run, under the kept name. The ledger is only
// ever replaced whole under its name, never changed in place, so a second name for its
// file keeps it as it is now without a copy; where the file system has no second names,
// the bytes are copied.
bool KeepStockLedger(std::string& error) {
  if (LinkFile(kStockLedgerName, kKeptStockLedgerName)) {
    if (SyncDirectoryOf(kKeptStockLedgerName)) return true;
    error = std::string("cannot flush the folder of ") + kKeptStockLedgerName + ": " + std::strerror(errno);
    return false;
  }
  const auto sold = ReadFileBytes(kStockLedgerName);
  if (!sold) {
    error = std::string(kStockLedgerName) + ": cannot be read";
    return false;
  }
  return ReplaceFileDurably(kKeptStockLedgerName, *sold, &error);
}

}  // namespace

void BeginLedgerChanges(const std::vector<LedgerRename>& renames) {
  if (Begun) return;
  OfficeRunRecord record;
  record.day_ledger_length = FileLength(kDayLedgerName);
  record.person_ledger_length = FileLength(kPersonLedgerName);
  record.renames = renames;
  std::string error;
  // What cannot be read now could not be put back.
  for (const char* name : {kStockLedgerName, kFoldedRecordName}) {
    if (FileExists(name) && !FileReadable(name)) {
      OfficeStopScreen("A FILE CANNOT BE READ - STOPPED", name, std::string(name) + ": cannot be read",
                       "No ledger has been changed.");
    }
  }
  if (FileExists(kStockLedgerName)) {
    if (!KeepStockLedger(error)) {
      RemoveFile(kKeptStockLedgerName);
      OfficeStopScreen(kRecordHeadline, kKeptStockLedgerName, error, "No ledger has been changed.");
    }
    record.stock_ledger_kept = true;
  }
  if (const auto folded = ReadFileBytes(kFoldedRecordName)) record.folded_line = FirstLine(*folded);
  if (!ReplaceFileDurably(kRunRecordName, FormatRunRecord(record), &error)) {
    // A record that got its name before the directory flush failed describes books
    // that have not changed; it goes with the stop.
    RemoveFile(kRunRecordName);
    RemoveFile(kKeptStockLedgerName);
    OfficeStopScreen(kRecordHeadline, kRunRecordName, error, "No ledger has been changed.");
  }
  Begun = record;
}

void RecordFoldedJournal(const FoldedJournal& journal) { FoldedThisRun = journal; }

void EndLedgerChanges() {
  FoldedJournal folded = FoldedThisRun;
  folded.day = RunDay;
  folded.month = RunMonth;
  folded.year = RunYear;
  std::string error;
  if (!ReplaceFileDurably(kFoldedRecordName, FormatFoldedRecord(folded), &error)) {
    StopWithLedgersUndone(kRecordHeadline, kFoldedRecordName, error, "");
  }
  if (!RemoveFile(kRunRecordName)) StopWithLedgersUndone(kRecordHeadline, kRunRecordName, SystemError("cannot remove"), "");
  const bool synced = SyncDirectoryOf(kRunRecordName);
  const std::string flush_error = SystemError("cannot flush the directory of");
  RemoveFile(kKeptStockLedgerName);
  if (!synced) {
    // The record is gone from the folder, only not yet for certain from the disk: the
    // books hold this run. Undoing them now, without a record, could not be finished
    // after a crash.
    Begun.reset();
    OfficeStopScreen(kRecordHeadline, kRunRecordName, flush_error, "Every ledger holds this run, not yet safe on disk.");
  }
  Begun.reset();
}

void StopWithLedgersUndone(const std::string& headline, const std::string& file, const std::string& error,
                           const std::string& note_when_not_begun) {
  if (!Begun) OfficeStopScreen(headline, file, error, note_when_not_begun);
  const OfficeRunRecord record = *Begun;
  Begun.reset();
  std::string undo_error;
  const bool undone = UndoRun(record, &undo_error);
  OfficeStopScreen(headline, file, error,
                   undone ? "Every ledger is as it was before this run."
                          : "OFFICE.RUN is kept: the next run puts every ledger back first.");
}

void ResetLedgerSequence() {
  Begun.reset();
  FoldedThisRun = {};
}

}  // namespace office
