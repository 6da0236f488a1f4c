#include "office/run_undo.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/data/durable_file.h"
#include "office/file_contents.h"
#include "office/folded_record.h"
#include "office/office_state.h"

namespace office {
namespace {

bool Failed(std::string* error, const std::string& file) {
  if (error) *error = file + ": " + std::strerror(errno);
  return false;
}

bool CutBack(const char* ledger, long long length, std::string* error) {
  if (FileLength(ledger) <= length) return true;
  return TruncateFile(ledger, length) || Failed(error, ledger);
}

// The file gets bytes, or goes when there were none; a file that holds them already is
// not written again.
bool PutBack(const char* path, const std::optional<std::string>& bytes, std::string* error) {
  if (!bytes) return RemoveFile(path) || Failed(error, path);
  if (ReadFileBytes(path) == bytes) return true;
  return ReplaceFileDurably(path, *bytes, error);
}

}  // namespace

bool UndoRun(const OfficeRunRecord& record, std::string* error) {
  for (auto rename = record.renames.rbegin(); rename != record.renames.rend(); ++rename) {
    if (!PutLedgerNameBack(*rename)) return Failed(error, rename->to);
  }
  if (!CutBack(kDayLedgerName, record.day_ledger_length, error) ||
      !CutBack(kPersonLedgerName, record.person_ledger_length, error)) {
    return false;
  }
  std::optional<std::string> stock_ledger;
  if (record.stock_ledger_kept) {
    stock_ledger = ReadFileBytes(kKeptStockLedgerName);
    if (!stock_ledger) return Failed(error, kKeptStockLedgerName);
  }
  std::optional<std::string> folded;
  if (!record.folded_line.empty()) folded = record.folded_line + "\r\n";
  if (!PutBack(kStockLedgerName, stock_ledger, error) || !PutBack(kFoldedRecordName, folded, error)) {
    return false;
  }
  // Every name is back on disk before the record goes; without the record the kept
  // ledger is only a stray copy.
  if (!SyncDirectoryOf(kRunRecordName)) return Failed(error, "the shop folder");
  if (!RemoveFile(kRunRecordName) || !SyncDirectoryOf(kRunRecordName)) return Failed(error, kRunRecordName);
  RemoveFile(kKeptStockLedgerName);
  return true;
}

}  // namespace office
