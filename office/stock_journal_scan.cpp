/*
 * Adds up the journal's quantities per price-list code while another pass feeds it lines. Lines
 * wait in batch_ until CountBatch adds them to table_; packed items go to the table directly. Once
 * needs_reader_ is set, counting stops for good and Quantities scans the file afresh, so a partly
 * filled table is never handed out. EndOfFile must come before Quantities, or the last lines are
 * missing.
 */
#include "office/stock_journal_scan.h"

#include <algorithm>
#include <utility>

#include "office/journal_reading/journal_readers.h"

namespace office {
namespace {

// Every code is entered with zero up front, so a null from Counter later means the code is not on
// the price list.
JournalQuantities ZeroForEveryArticle(const std::vector<StockArticle>& articles) {
  JournalQuantities quantity(articles.size());
  for (const StockArticle& a : articles) quantity.Add(a.ArticleCode);
  return quantity;
}

// The reader's scan of the whole file.
JournalQuantities ScanByReader(const std::string& path, const std::vector<StockArticle>& articles,
                               const std::vector<long>& torn_lines) {
  JournalQuantities quantity = ZeroForEveryArticle(articles);
  StockPassReader reader(path);
  StockLine line;
  while (reader.Next(line)) {
    if (!line.counts) continue;
    std::int64_t* const counter = quantity.Counter(line.code);
    if (!counter) continue;
    // Tested before ReadQuantity, so the quantity of a torn line is never read. The search needs
    // torn_lines in ascending order.
    if (std::binary_search(torn_lines.begin(), torn_lines.end(), line.line_number)) continue;
    *counter += reader.ReadQuantity();
  }
  return quantity;
}

}  // namespace

// The list is held by reference for a possible second scan, so it must outlive the counter.
JournalStockCounter::JournalStockCounter(const std::vector<StockArticle>& articles)
    : articles_(articles), table_(ZeroForEveryArticle(articles)) {}

void JournalStockCounter::CountLine(std::string_view line, bool ends_with_lf, bool torn) {
  if (needs_reader_) return;
  Counted& c = batch_[waiting_];
  // Parsed straight into the next free slot, which is taken only when waiting_ goes up; a line
  // that does not count leaves it for the next.
  if (!ParseStockLine(line, ends_with_lf, c.view)) {
    needs_reader_ = true;
    return;
  }
  if (!c.view.counts || torn) return;
  c.code = CodeCountTable::Pack(c.view.code);
  c.line = line;
  c.quantity_known = false;
  table_.Prefetch(c.code);
  if (++waiting_ == kBatch) CountBatch();
}

void JournalStockCounter::CountItemLine(char kind, std::string_view code, long quantity, bool torn) {
  // Only "$" is turned down here, so lines starting with "*" or "#" must not be passed in.
  if (needs_reader_ || kind == '$' || torn) return;  // petty cash never counts
  Counted& c = batch_[waiting_];
  c.code = CodeCountTable::Pack(code);
  c.quantity_known = true;
  c.quantity = quantity;
  table_.Prefetch(c.code);
  if (++waiting_ == kBatch) CountBatch();
}

void JournalStockCounter::CountPackedItems(const PackedCount* items, std::size_t count) {
  if (needs_reader_) return;
  for (std::size_t k = 0; k < count; ++k) table_.Prefetch(items[k].code);
  for (std::size_t k = 0; k < count; ++k) {
    if (std::int64_t* counter = table_.Counter(items[k].code)) *counter += items[k].count;
  }
}

void JournalStockCounter::EndOfFile() { CountBatch(); }

void JournalStockCounter::CountBatch() {
  for (std::size_t i = 0; i < waiting_ && !needs_reader_; ++i) {
    Counted& c = batch_[i];
    std::int64_t* counter = table_.Counter(c.code);
    if (!counter) continue;
    // The quantity is parsed only once the code is found, so a bad quantity under an unknown code
    // does not force the second scan.
    if (!c.quantity_known && !ParseStockQuantity(c.line, c.view, c.quantity)) needs_reader_ = true;
    *counter += c.quantity;
  }
  waiting_ = 0;
}

JournalQuantities JournalStockCounter::Quantities(const std::string& path, const std::vector<long>& torn_lines) {
  if (needs_reader_) return ScanByReader(path, articles_, torn_lines);
  return std::exchange(table_, JournalQuantities());  // the counter keeps an empty table
}

}  // namespace office
