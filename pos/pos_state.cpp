#include "pos/pos_state.h"

#include "pos/article_lookup.h"

std::int16_t LineQuantity = 0;
Money LineUnitPrice;
Money LineAmount;
Money CurrentTax;
std::int16_t SaleListRow = 1;

SaleRecordFields SaleRecord;
DayTotalsFields DayTotals;

std::uint8_t ShopDataOpen = 0;
std::uint8_t PrinterPresent = 0;
std::uint8_t DrawerOnCom1 = 0;
std::uint8_t DrawerOnCom2 = 0;
std::uint8_t TaxActive = 0;
std::uint8_t SaleHasLines = 0;
std::uint8_t NewArticleAdded = 0;
std::uint8_t ReturnDone = 0;
std::uint8_t PettyDone = 0;

char SalesPersonKey = ' ';
std::string ServedByName;

std::unique_ptr<Device> PrinterFile;
std::unique_ptr<Device> Com1File;
std::unique_ptr<Device> Com2File;

void ResetPosState() {
  LineQuantity = 0;
  LineUnitPrice = Money();
  LineAmount = Money();
  CurrentTax = Money();
  SaleListRow = 1;
  SaleRecord = SaleRecordFields{};
  DayTotals = DayTotalsFields{};
  ShopDataOpen = PrinterPresent = DrawerOnCom1 = DrawerOnCom2 = 0;
  TaxActive = SaleHasLines = NewArticleAdded = ReturnDone = PettyDone = 0;
  SalesPersonKey = ' ';
  ServedByName.clear();
  PrinterFile.reset();
  Com1File.reset();
  Com2File.reset();
  ClosePriceList();
}
