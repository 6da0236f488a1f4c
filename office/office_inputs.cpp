#include "office/office_inputs.h"

#include <optional>

#include "common/data/text_file.h"
#include "office/file_contents.h"
#include "office/folded_record.h"
#include "office/journal_fold.h"
#include "office/office_state.h"
#include "office/office_stop_screen.h"
#include "office/old_stock_ledger.h"
#include "office/stock_inputs.h"
#include "office/stock_journal_scan.h"
#include "office/stock_ledger.h"

namespace office {

JournalMeasure ReadOfficeInputs() {
  StockInputs = StockPassInputs{};
  // The price list is read first, so that the fold's pass over the journal counts the
  // stock too; an error of the price list still comes after one of the journal.
  std::optional<DataFileError> price_list_error;
  try {
    StockInputs.articles = ReadOfficePriceList(kPriceListName);
  } catch (const DataFileError& e) {
    price_list_error = e;
  }
  if (price_list_error) {
    FoldJournalFile(kJournalName);
    DeriveTotals();
    throw *price_list_error;
  }
  // The record is small; read first, its length tells the pass which checksum to keep.
  const auto folded_text = ReadFileBytes(kFoldedRecordName);
  JournalMeasure measure(folded_text ? ParseFoldedRecord(*folded_text) : std::nullopt);
  JournalStockCounter stock(StockInputs.articles);
  const std::vector<long> torn = FoldJournalFile(kJournalName, &stock, &measure);
  DeriveTotals();
  StockInputs.run_quantity = stock.Quantities(kJournalName, torn);
  StockInputs.old_cumulative = ReadOldStockLedger(kStockLedgerName);
  return measure;
}

JournalMeasure ReadOfficeInputsOrStop() {
  try {
    return ReadOfficeInputs();
  } catch (const DataFileError& e) {
    OfficeDataErrorScreen(e);
  }
}

}  // namespace office
