// RESULT.EVC through the office's readers: the record reader on the bytes and by name, the
// line-by-line fold with its torn-line handling, and the stock pass's scan. Unreadable
// numbers may only give DataFileError; nothing may loop.
#include "common/data/text_file.h"
#include "office/journal_fold.h"
#include "office/journal_reading/journal_readers.h"
#include "office/office_state.h"
#include "office/stock_journal_scan.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/office/journal_quantities_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzInputFile("RESULT.EVC", data, size);
  JournalFoldReader reader(TextReader::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "RESULT.EVC"));
  JournalRecord record;
  for (std::size_t records = 0; records <= size; ++records) {
    try {
      if (!reader.Next(record)) break;
    } catch (const DataFileError&) {
    }
  }
  // By name, the reader stops at the journal's end-of-file mark.
  JournalFoldReader by_name(path);
  for (std::size_t records = 0; records <= size; ++records) {
    try {
      if (!by_name.Next(record)) break;
    } catch (const DataFileError&) {
    }
  }
  office::SalesPersons[0].Key = 'A';
  office::ResetJournalTotals();
  std::vector<long> torn;
  try {
    torn = office::FoldJournalFile(path);
    office::DeriveTotals();
  } catch (const DataFileError&) {
  }
  office::StockArticle article;
  article.ArticleCode = "MILK01";
  try {
    office::ScanJournalQuantities(path, {article}, torn);
  } catch (const DataFileError&) {
  }
  return 0;
}
