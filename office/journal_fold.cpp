#include "office/journal_fold.h"

#include <algorithm>
#include <cstring>

#include "common/data/journal_end_mark.h"
#include "common/data/text_file.h"
#include "office/journal_line_fold.h"
#include "office/journal_measure.h"
#include "office/journal_reading/byte_lines.h"
#include "office/journal_reading/file_bytes.h"
#include "office/journal_reading/line_end_count.h"
#include "office/office_state.h"

namespace office {
namespace {

// A piece small enough to stay in the processor's first caches from the fold's reading
// of it to the checksum's, which comes second: the fold brings the bytes in from memory
// at its own pace, and the checksum then finds them at hand.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

std::vector<long> FoldJournalFile(const std::string& path, JournalStockCounter* stock, JournalMeasure* measure) {
  const FileBytes file(path);
  if (!file.IsOpen()) throw DataFileError(path, 1, DataFileError::Reason::kCannotOpen, "the file cannot be opened");
  // Read in part, the journal would give the books a part of its figures.
  if (file.ReadError() != 0) {
    throw DataFileError(path, 1, DataFileError::Reason::kCannotRead,
                        std::string("the file cannot be read: ") + std::strerror(file.ReadError()));
  }
  const std::string_view bytes = file.View();
  // The fold stops at the end-of-file mark; the measure takes the whole file.
  const std::size_t fold_end = JournalLengthBeforeMark(bytes);
  ByteLines lines(bytes.substr(0, fold_end));
  JournalLineFold fold(stock);
  long long line_ends = 0;
  ByteLine line;
  bool pending = false;  // a line taken from the splitter that ends beyond its piece
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t piece_end = std::min(bytes.size(), at + kPieceBytes);
    // The lines that end in this piece, runs of plain lines first; a line that runs on is
    // folded with the next piece.
    for (;;) {
      if (!pending) {
        const std::string_view rest = lines.Rest();
        const std::size_t rest_at = static_cast<std::size_t>(rest.data() - bytes.data());
        if (rest_at < piece_end) {
          const JournalLineFold::PlainRun plain = fold.FoldPlainLines(rest.substr(0, piece_end - rest_at));
          lines.Skip(plain.bytes, plain.lines);
          line_ends += plain.lines;
        }
        if (!lines.Next(line)) break;
        pending = true;
      }
      const std::size_t line_end = static_cast<std::size_t>(line.bytes.data() - bytes.data()) + line.bytes.size() +
                                   (line.ends_with_lf ? 1 : 0);
      if (line_end > piece_end) break;
      line_ends += line.ends_with_lf ? 1 : 0;
      fold.Fold(line);
      pending = false;
    }
    if (measure) measure->Add(bytes.substr(at, piece_end - at));
    at = piece_end;
  }
  if (measure) measure->AddLineEnds(line_ends + static_cast<long long>(CountLineEnds(bytes.substr(fold_end))));
  std::vector<long> torn = fold.Finish();  // while the bytes are mapped
  // The journal's start texts are all there: what their buffer's growth left over goes
  // back before the run takes its next large blocks.
  JournalTotals.StartTexts.ShrinkToFit();
  return torn;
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
