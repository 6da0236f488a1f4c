#include "office_inputs.h"

#include "journal_fold.h"
#include "office_state.h"
#include "office_stop_screen.h"
#include "stock_inputs.h"
#include "stock_journal_scan.h"
#include "stock_ledger.h"
#include "text_file.h"

namespace office {

void ReadOfficeInputs() {
  const std::vector<long> torn = FoldJournalFile(kJournalName);
  DeriveTotals();
  StockInputs = StockPassInputs{};
  StockInputs.articles = ReadOfficePriceList(kPriceListName);
  StockInputs.run_quantity = ScanJournalQuantities(kJournalName, StockInputs.articles, torn);
  StockInputs.old_cumulative = ReadOldStockLedger(kStockLedgerName);
}

void ReadOfficeInputsOrStop() {
  try {
    ReadOfficeInputs();
  } catch (const DataFileError& e) {
    OfficeDataErrorScreen(e.what());
  }
}

}  // namespace office
