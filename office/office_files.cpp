#include "office/office_files.h"

#include <cstdio>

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

}  // namespace

void OpenOfficeFiles() {
  OfficeJournalOpen = CanOpen(kJournalName, "rb");
  DayLedgerOpen = CanOpen(kDayLedgerName, "ab");
  PersonLedgerOpen = CanOpen(kPersonLedgerName, "ab");
  SoldWorkOpen = CanOpen(kSoldWorkName, "wb");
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
