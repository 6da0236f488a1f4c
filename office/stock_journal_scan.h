#pragma once
// The journal's quantities by article code for the stock pass. A line counts when its
// first character is none of "*", "#" and "$" and the code after one more character is a
// price-list code; returns count with their negative quantities. Lines the fold passed
// over as cut short do not count either.
//
// The counting rides on the fold's pass over the journal (FoldJournalFile takes a
// counter), line by line on the bytes. A line that needs the reader (a quantity missing
// from its line or no number, a line that is one character and a lone LF) makes the
// counter scan the file again by StockPassReader at the end, which also gives the reader's
// errors.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "office/stock_article.h"
#include "office/code_count_table.h"
#include "office/journal_reading/journal_line_parse.h"

namespace office {

using JournalQuantities = CodeCountTable;

class JournalStockCounter {
 public:
  explicit JournalStockCounter(const std::vector<StockArticle>& articles);

  // One line of the journal, after the fold has read it. line: the bytes up to the LF,
  // which is not in them; ends_with_lf is false for a last line cut off by the end of the
  // file; torn: the fold passed the line over. The line's bytes must stay readable until
  // EndOfFile.
  void CountLine(std::string_view line, bool ends_with_lf, bool torn);
  // The same for a line that starts with its item kind character, whose code and
  // quantity the fold has read from the very fields the stock pass reads.
  void CountItemLine(char kind, std::string_view code, long quantity, bool torn);
  // The same for item lines read as plain lines, none passed over, given by their packed
  // codes (CodeCountTable::Pack) and quantities: their table slots are fetched together,
  // then counted.
  void CountPackedItems(const PackedCount* items, std::size_t count);
  // Counts the lines still waiting in the batch.
  void EndOfFile();

  // The counts of every price-list code; torn_lines ascending. Called once, after
  // EndOfFile: the counter hands its table over.
  JournalQuantities Quantities(const std::string& path, const std::vector<long>& torn_lines);

 private:
  // Counted lines wait in a batch whose table slots are fetched from memory together,
  // rather than each line waiting for its own.
  struct Counted {
    std::uint64_t code;
    std::string_view line;
    StockLineView view;
    bool quantity_known;
    long quantity;
  };
  static constexpr std::size_t kBatch = 32;
  void CountBatch();

  const std::vector<StockArticle>& articles_;
  CodeCountTable table_;
  bool needs_reader_ = false;
  Counted batch_[kBatch];
  std::size_t waiting_ = 0;
};

}  // namespace office
