#include "office/stock_ledger.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/data/durable_file.h"
#include "common/kit/screen_kit.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"
#include "office/working_box.h"

namespace office {

namespace {
std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

void AppendStockLedgerLine(std::string& ledger, const PriceListEntry& article, std::int64_t run_quantity,
                           std::int64_t cumulative) {
  const Money wholesale_value = article.WholesalePrice * static_cast<long double>(run_quantity);
  const Money sales_value = article.SalesPrice * static_cast<long double>(run_quantity);
  ledger += PadLeft(article.ArticleCode, 6);
  ledger += IntText(article.TrailingNumber, 4);
  ledger += IntText(run_quantity, 8);
  ledger += IntText(cumulative, 8);
  ledger += MoneyText(article.WholesalePrice, 10);
  ledger += MoneyText(wholesale_value, 13);
  ledger += "   |";
  ledger += MoneyText(article.SalesPrice, 10);
  ledger += MoneyText(sales_value, 13);
  ledger += "\r\n";
}

std::string FormatStockLedgerLine(const PriceListEntry& article, std::int64_t run_quantity,
                                  std::int64_t cumulative) {
  std::string line;
  AppendStockLedgerLine(line, article, run_quantity, cumulative);
  return line;
}

void UpdateStockLedger() {
  DrawWorkingBox();
  const std::string ledger = BuildStockLedger(StockInputs, [](long n) { ShowWorkingProgress(n); });
  std::string error;
  if (!ReplaceFileDurably(kStockLedgerName, ledger, &error)) {
    // The rename may have happened before the directory flush failed: say which ledger
    // the file now holds.
    const bool replaced = ReadWholeFile(kStockLedgerName) == ledger;
    StopWithLedgersUndone("THE STOCK LEDGER CANNOT BE WRITTEN - STOPPED", kStockLedgerName, error,
                          replaced ? "SOLD.EVC holds this run's ledger, not yet safe on disk."
                                   : "SOLD.EVC is the ledger of the previous run.");
  }
  std::remove(kSoldWorkName);
}

}  // namespace office
