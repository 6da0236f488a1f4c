#include "office/journal_line_fold.h"

#include "common/data/text_file.h"
#include "office/journal_reading/journal_glued_start.h"
#include "office/journal_record_fold.h"
#include "office/office_state.h"

namespace office {
namespace {

// Folds the records of one line by the reader; false when the line is cut short.
bool FoldLineByReader(std::string_view line, long line_number) {
  JournalFoldReader reader(TextReader::FromBytes(std::string(line), kJournalName, line_number));
  JournalRecord record;
  try {
    while (reader.Next(record)) FoldRecord(record);
  } catch (const DataFileError& e) {
    if (IsCutShort(e)) return false;
    throw;
  }
  return true;
}

// A record that lacks its line end (the file's last line, or the piece before a glued
// start line) is folded when it holds every field of its kind; false when it was cut
// short. A number that cannot be read there is taken as cut.
bool FoldUnendedRecord(std::string_view piece, long line_number) {
  JournalFoldReader reader(TextReader::FromBytes(std::string(piece), kJournalName, line_number));
  JournalRecord record;
  try {
    if (!reader.Next(record)) return true;  // stray characters only
  } catch (const DataFileError&) {
    return false;
  }
  if (!IsWholeRecord(record)) return false;
  FoldRecord(record);
  return true;
}

}  // namespace

bool IsCutShort(const DataFileError& error) { return error.reason == DataFileError::Reason::kNumberMissing; }

JournalLineFold::JournalLineFold(JournalStockCounter* stock) : stock_(stock), in_doubles_(sums_.Load(JournalTotals)) {}

template <typename Step>
void JournalLineFold::ByRecord(Step fold) {
  if (in_doubles_) sums_.Store(JournalTotals);
  fold();
  in_doubles_ = sums_.Load(JournalTotals);
}

void JournalLineFold::Fold(const ByteLine& line) {
  std::string_view text = line.ends_with_lf ? line.WithoutCr() : line.bytes;  // the stock pass sees the CR
  bool is_torn = false;
  // The plain lines stand in their columns, whose fields hold no glued start line.
  const bool in_columns = ParseFoldLineInColumns(text, values_);
  const std::size_t size = text.size();
  for (std::size_t glued = GluedStartAt(text, in_columns ? FieldsEndInColumns(values_.kind) : 1);
       glued != std::string_view::npos; glued = GluedStartAt(text)) {
    ByRecord([&] { is_torn |= !FoldUnendedRecord(text.substr(0, glued), line.number); });
    text.remove_prefix(glued);
  }
  bool item_first = false;
  if (line.ends_with_lf) {
    item_first = FoldEndedLine(text, in_columns && text.size() == size, line.number, is_torn);
  } else {
    ByRecord([&] { is_torn |= !FoldUnendedRecord(text, line.number); });
  }
  if (is_torn) torn_.push_back(line.number);
  if (!stock_) return;
  if (item_first) {
    stock_->CountItemLine(values_.kind_char, values_.code, values_.quantity, is_torn);
  } else {
    stock_->CountLine(line.bytes, line.ends_with_lf, is_torn);
  }
}

JournalLineFold::PlainRun JournalLineFold::FoldPlainLines(std::string_view bytes) {
  PlainRun run;
  if (!in_doubles_) return run;
  const char* const end = bytes.data() + bytes.size();
  for (;;) {
    const FoldSumsInDoubles::PlainPart part =
        sums_.FoldPlainLines(bytes.data() + run.bytes, end, plain_items_, kPlainItems);
    if (stock_) stock_->CountPackedItems(plain_items_, part.items);
    run.bytes += part.bytes;
    run.lines += part.lines;
    // The line after the run, or one whose sums need Money's own path, is Fold's.
    if (!part.room_ran_out) return run;
  }
}

bool JournalLineFold::FoldEndedLine(std::string_view line, bool read_in_columns, long number, bool& is_torn) {
  // The plain lines are read on their bytes; the reader decides the rest.
  switch (read_in_columns ? LineParse::kRecord : ParseFoldLine(line, values_)) {
    case LineParse::kNoRecord:
      return false;
    case LineParse::kRecord:
      if (values_.kind == JournalRecordKind::kStart) {
        ToRecord(values_, record_);
        FoldRecord(record_);  // a start line touches no sum
        return false;
      }
      if (!in_doubles_ || !sums_.Fold(values_)) {
        ByRecord([&] {
          ToRecord(values_, record_);
          record_.line_number = number;
          FoldRecord(record_);
        });
      }
      // A line that starts with its item kind has its code and quantity where the stock
      // pass reads them.
      return values_.kind == JournalRecordKind::kItem && line[0] == values_.kind_char;
    case LineParse::kAskReader:
      ByRecord([&] { is_torn |= !FoldLineByReader(line, number); });
      return false;
  }
  return false;
}

std::vector<long> JournalLineFold::Finish() {
  if (stock_) stock_->EndOfFile();
  if (in_doubles_) sums_.Store(JournalTotals);
  JournalTotals.TornLines = static_cast<long>(torn_.size());
  return std::move(torn_);
}

}  // namespace office
