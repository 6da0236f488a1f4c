#pragma once
// The stock pass's counts of the journal in a pass of their own, as the fold's pass takes
// them (JournalStockCounter), for the tests that read a journal for its stock alone.

#include <algorithm>
#include <string>
#include <vector>

#include "common/data/journal_end_mark.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/file_bytes.h"
#include "office/stock_journal_scan.h"

namespace office {

inline JournalQuantities ScanJournalQuantities(const std::string& path, const std::vector<StockArticle>& articles,
                                               const std::vector<long>& torn_lines) {
  JournalStockCounter counter(articles);
  const FileBytes file(path);
  if (!file.IsOpen()) return counter.Quantities(path, torn_lines);  // no journal: nothing sold
  ByteLines lines(file.View().substr(0, JournalLengthBeforeMark(file.View())));
  for (ByteLine line; lines.Next(line);) {
    counter.CountLine(line.bytes, line.ends_with_lf,
                      std::binary_search(torn_lines.begin(), torn_lines.end(), line.number));
  }
  counter.EndOfFile();
  return counter.Quantities(path, torn_lines);
}

}  // namespace office
