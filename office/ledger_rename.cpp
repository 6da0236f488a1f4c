#include "office/ledger_rename.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "office/office_state.h"

namespace office {
namespace {

std::string DatedName(const std::string& stem, int year, int month, int day, int serial) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
  std::string name = stem + "-" + date;
  if (serial > 1) name += "-" + std::to_string(serial);
  return name + ".EVC";
}

}  // namespace

std::string FreeDatedLedgerName(const std::string& stem, int year, int month, int day) {
  for (int serial = 1;; ++serial) {
    std::string name = DatedName(stem, year, month, day, serial);
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

std::string KeepLedgerUnderDatedName(const std::string& ledger_name, const std::string& stem,
                                     int year, int month, int day) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(ledger_name, ec);
  if (ec || size == 0) return {};
  const std::string target = FreeDatedLedgerName(stem, year, month, day);
  // A hard link never replaces an existing name; the old name goes only once the new
  // one holds the file.
  std::filesystem::create_hard_link(ledger_name, target, ec);
  if (ec) return {};
  std::filesystem::remove(ledger_name, ec);
  return target;
}

void KeepLedgersUnderDatedNames() {
  KeptDayLedgerName = KeepLedgerUnderDatedName(kDayLedgerName, "DAYBYDAY", RunYear, RunMonth, RunDay);
  KeptPersonLedgerName =
      KeepLedgerUnderDatedName(kPersonLedgerName, "SPERSON", RunYear, RunMonth, RunDay);
}

}  // namespace office
