#include "office/journal_fold.h"

#include <cstring>

#include "common/data/journal_end_mark.h"
#include "common/data/text_file.h"
#include "office/journal_line_fold.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/file_bytes.h"
#include "office/office_state.h"

namespace office {

std::vector<long> FoldJournalFile(const std::string& path, JournalStockCounter* stock) {
  const FileBytes file(path);
  if (!file.IsOpen()) throw DataFileError(path, 1, DataFileError::Reason::kCannotOpen, "the file cannot be opened");
  // Read in part, the journal would give the books a part of its figures.
  if (file.ReadError() != 0) {
    throw DataFileError(path, 1, DataFileError::Reason::kCannotRead,
                        std::string("the file cannot be read: ") + std::strerror(file.ReadError()));
  }
  ByteLines lines(file.View().substr(0, JournalLengthBeforeMark(file.View())));
  JournalLineFold fold(stock);
  for (ByteLine line;;) {
    const JournalLineFold::PlainRun plain = fold.FoldPlainLines(lines.Rest());
    lines.Skip(plain.bytes, plain.lines);
    if (!lines.Next(line)) break;
    fold.Fold(line);
  }
  return fold.Finish();  // while the bytes are mapped
}

void DeriveTotals() {
  JournalTotalsRecord& t = JournalTotals;
  t.PettyCash = -t.PettyCash;
  t.Balance = t.TotalTakings - t.PettyCash;
  const long double divisor = TaxRate + 100;
  // A rate of -100 percent or below has no tax part; it would only divide by zero.
  t.TaxOnTakings = divisor > 0 ? t.TotalTakings / divisor * TaxRate : 0;
}

}  // namespace office
