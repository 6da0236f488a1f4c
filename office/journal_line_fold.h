#pragma once
// The fold of the journal one line at a time, each line sent the fastest way that reads
// it as the reader would: its bytes in their columns, then field by field, then the
// reader itself (journal_reading/ in docs/ARCHITECTURE.md). The sums live in doubles
// while that is exact (fold_sums_in_doubles.h), and in JournalTotals around every line
// that FoldRecord or the reader folds. A start line glued onto a line is folded on its own;
// a line cut short is passed over and its number kept.

#include <cstdint>
#include <vector>

#include "common/data/text_file.h"
#include "office/fold_sums_in_doubles.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/journal_line_parse.h"
#include "office/stock_journal_scan.h"

namespace office {

// A line whose reading failed because it ran out before a number is cut short; any other
// failure is a number that is there but no number.
bool IsCutShort(const DataFileError& error);

class JournalLineFold {
 public:
  // With a stock counter, each line is counted for the stock too.
  explicit JournalLineFold(JournalStockCounter* stock);
  // The lines in file order; the bytes of each must stay readable until Finish.
  void Fold(const ByteLine& line);
  // The plain lines (plain_line_scan.h) at the start of bytes, folded as Fold would; the
  // first line that is not plain, or whose sums need Money's own path, is left for Fold.
  struct PlainRun {
    std::size_t bytes = 0;
    long lines = 0;
  };
  PlainRun FoldPlainLines(std::string_view bytes);
  // Stores the sums in JournalTotals and returns the numbers of the lines passed over as
  // cut short, in file order.
  std::vector<long> Finish();

 private:
  // Runs a fold by FoldRecord or the reader with the sums in JournalTotals.
  template <typename Step>
  void ByRecord(Step fold);
  // A line with its line end, by its kind (after the pieces before glued start lines);
  // read_in_columns: values_ hold it already. Returns whether the stock pass may take the
  // item line's code and quantity from values_.
  bool FoldEndedLine(std::string_view line, bool read_in_columns, long number, bool& is_torn);

  JournalStockCounter* stock_;
  FoldSumsInDoubles sums_;
  // The codes and quantities of plain item lines, counted for the stock a batch at a time.
  static constexpr std::size_t kPlainItems = 64;
  PackedCount plain_items_[kPlainItems];
  bool in_doubles_;
  FoldLineValues values_;
  JournalRecord record_;
  std::vector<long> torn_;
};

}  // namespace office
