#include "office/ledger_rename.h"

#include <sys/stat.h>

#include "office/office_state.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "common/data/durable_file.h"

namespace office {
namespace {

bool Exists(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

std::string DatedName(const std::string& stem, int year, int month, int day, int serial) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
  std::string name = stem + "-" + date;
  if (serial > 1) name += "-" + std::to_string(serial);
  return name + ".EVC";
}

void PlanOne(std::vector<LedgerRename>& plan, const char* ledger, const std::string& stem) {
  struct stat st {};
  if (::stat(ledger, &st) != 0 || st.st_size == 0) return;
  plan.push_back({ledger, FreeDatedLedgerName(stem, RunYear, RunMonth, RunDay)});
}

bool Failed(std::string* error, const LedgerRename& rename) {
  if (error) *error = rename.from + ": " + std::strerror(errno);
  return false;
}

}  // namespace

std::string FreeDatedLedgerName(const std::string& stem, int year, int month, int day) {
  for (int serial = 1;; ++serial) {
    std::string name = DatedName(stem, year, month, day, serial);
    if (!Exists(name)) return name;
  }
}

std::vector<LedgerRename> PlanLedgerRenames() {
  std::vector<LedgerRename> plan;
  PlanOne(plan, kDayLedgerName, "DAYBYDAY");
  PlanOne(plan, kPersonLedgerName, "SPERSON");
  return plan;
}

bool RenameLedger(const LedgerRename& rename, std::string* error) {
  if (LinkFile(rename.from, rename.to)) {
    // The new name is on disk before the old one goes, so that no power cut between the
    // two can leave the ledger under neither name.
    if (SyncDirectoryOf(rename.from) && RemoveFile(rename.from)) return true;
    const int saved = errno;
    RemoveFile(rename.to);
    errno = saved;
    return Failed(error, rename);
  }
  if (errno == EEXIST) return Failed(error, rename);
  // The link was refused. A plain rename replaces an existing name, so the new name is
  // checked once more; nothing else writes in the shop folder while the office runs.
  if (Exists(rename.to)) {
    errno = EEXIST;
    return Failed(error, rename);
  }
  return RenameFile(rename.from, rename.to) || Failed(error, rename);
}

bool PutLedgerNameBack(const LedgerRename& rename) {
  if (!Exists(rename.to)) return true;
  // The ledger's own name holds either the same file (a link not yet followed by the
  // removal) or a fresh ledger with nothing but this run's block.
  return RemoveFile(rename.from) && RenameFile(rename.to, rename.from);
}

bool RenameLedgersTogether(const std::vector<LedgerRename>& plan, std::string* error) {
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (RenameLedger(plan[i], error)) continue;
    const int saved = errno;
    for (std::size_t done = 0; done < i; ++done) PutLedgerNameBack(plan[done]);
    SyncDirectoryOf(plan[i].from);
    errno = saved;
    return false;
  }
  if (!plan.empty() && !SyncDirectoryOf(plan.front().from)) {
    if (error) *error = std::string("the shop folder: ") + std::strerror(errno);
    for (const LedgerRename& rename : plan) PutLedgerNameBack(rename);
    return false;
  }
  return true;
}

}  // namespace office
