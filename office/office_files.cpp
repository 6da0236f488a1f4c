#include "office/office_files.h"

#include <fcntl.h>

#include <cstdio>

#include "common/data/durable_file.h"
#include "common/data/shop_data.h"
#include "common/data/stop_reason.h"
#include "common/data/text_file.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"

namespace office {
namespace {

std::uint8_t CanOpen(const char* name, const char* mode) {
  std::FILE* f = std::fopen(name, mode);
  NoteOpen(name, f != nullptr);
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

// A file the run writes: a ledger it appends to, created empty when it is new, or the
// stock pass's work file, made empty. The open goes through the durable-file seam: a new
// name is one of the run's changes, on disk for certain only with the directory's next
// flush (the run record's, before the first ledger byte).
std::uint8_t CanOpenForWriting(const char* name, int flags) {
  const int fd = OpenFile(name, O_WRONLY | O_CREAT | flags);
  NoteOpen(name, fd >= 0);
  if (fd < 0) return 0;
  CloseFile(fd);
  return 1;
}

}  // namespace

void OpenOfficeFiles() {
  OfficeJournalOpen = CanOpen(kJournalName, "rb");
  DayLedgerOpen = CanOpenForWriting(kDayLedgerName, O_APPEND);
  PersonLedgerOpen = CanOpenForWriting(kPersonLedgerName, O_APPEND);
  SoldWorkOpen = CanOpenForWriting(kSoldWorkName, O_TRUNC);
  OfficePriceListOpen = CanOpen(kPriceListName, "rb");
  ShopDataOpen = CanOpen(kShopDataName, "rb");
}

void ReadOfficeShopData() {
  try {
    const ShopData data = ReadOfficeShopDataLines(kShopDataName);
    SalesPersons = data.SalesPersons;
    TaxRate = data.TaxRate;
  } catch (const DataFileError& e) {
    OfficeDataErrorScreen(e);
  }
}

}  // namespace office
