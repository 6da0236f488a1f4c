#include "office/journal_fold.h"

#include <cstring>
#include <string_view>

#include "common/data/journal_end_mark.h"
#include "common/data/text_file.h"
#include "office/fold_sums_in_doubles.h"
#include "office/journal_reading/file_bytes.h"
#include "office/journal_reading/journal_glued_start.h"
#include "office/journal_reading/journal_line_parse.h"
#include "office/office_state.h"

namespace office {
namespace {

// The fold reader reports a number that the line has run out before as missing; any
// other failure is a number that is there but no number.
bool IsCutShort(const DataFileError& e) { return e.what_failed.find("missing") != std::string::npos; }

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

void FoldRecord(const JournalRecord& r) {
  JournalTotalsRecord& t = JournalTotals;
  const long double q = static_cast<long double>(r.quantity);
  switch (r.kind) {
    case JournalRecordKind::kStart:
      t.StartText = r.start_text;
      t.StartTexts.push_back(r.start_text);
      return;
    case JournalRecordKind::kTotal:
      t.CashTakings += r.totals[0];
      t.ChequeTakings += r.totals[1];
      t.CreditTakings += r.totals[2];
      t.TotalTakings += r.totals[4];
      return;
    case JournalRecordKind::kItem:
      break;
  }
  if (r.kind_char == '$') {
    t.PettyCash += r.amount;
    return;
  }
  // Return lines carry negative quantities and prices: each product is positive, and
  // subtracting it lowers the sums.
  const long double sign = r.kind_char == '@' ? -1 : 1;
  t.ItemsSold += r.quantity;
  t.WholesaleCost += sign * (r.wholesale * q);
  t.ListValue += sign * (r.sales * q);
  t.DiscListValue += sign * (r.unit * q);
  if (r.kind_char == '@') return;
  for (int k = 0; k < 5; ++k) {
    if (SalesPersons[k].Key != r.kind_char) continue;
    t.PersonItems[k] += r.quantity;
    t.PersonAmount[k] += r.amount;
  }
}

std::vector<long> FoldJournalFile(const std::string& path, JournalStockCounter* stock) {
  const FileBytes file(path);
  if (!file.IsOpen()) throw DataFileError(path, 1, "the file cannot be opened");
  // Read in part, the journal would give the books a part of its figures.
  if (file.ReadError() != 0) {
    throw DataFileError(path, 1, std::string("the file cannot be read: ") + std::strerror(file.ReadError()));
  }
  const std::string_view bytes = file.View().substr(0, JournalLengthBeforeMark(file.View()));
  std::vector<long> torn;
  // The sums live in doubles while that is exact, and in JournalTotals around every
  // line that FoldRecord or the reader folds.
  FoldSumsInDoubles sums;
  bool in_doubles = sums.Load(JournalTotals);
  auto by_record = [&](auto fold) {
    if (in_doubles) sums.Store(JournalTotals);
    fold();
    in_doubles = sums.Load(JournalTotals);
  };
  FoldLineValues values;
  JournalRecord record;
  long line_number = 1;
  const char* start = bytes.data();
  const char* const end = start + bytes.size();
  for (; start != end; ++line_number) {
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
    std::string_view line(start, static_cast<std::size_t>((lf ? lf : end) - start));
    start = lf ? lf + 1 : end;
    const std::string_view whole_line = line;  // the stock pass sees the CR
    if (lf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool is_torn = false;
    // The plain lines stand in their columns, whose fields hold no glued start line.
    const bool in_columns = ParseFoldLineInColumns(line, values);
    const std::size_t line_size = line.size();
    for (std::size_t glued = GluedStartAt(line, in_columns ? FieldsEndInColumns(values.kind) : 1);
         glued != std::string_view::npos; glued = GluedStartAt(line)) {
      by_record([&] { is_torn |= !FoldUnendedRecord(line.substr(0, glued), line_number); });
      line.remove_prefix(glued);
    }
    if (!lf) {
      by_record([&] { is_torn |= !FoldUnendedRecord(line, line_number); });
      if (is_torn) torn.push_back(line_number);
      if (stock) stock->CountLine(whole_line, false, is_torn);
      break;
    }
    bool item_first = false;
    // The plain lines are read on their bytes; the reader decides the rest.
    switch (in_columns && line.size() == line_size ? LineParse::kRecord : ParseFoldLine(line, values)) {
      case LineParse::kNoRecord:
        break;
      case LineParse::kRecord:
        if (values.kind == JournalRecordKind::kStart) {
          ToRecord(values, record);
          FoldRecord(record);  // a start line touches no sum
          break;
        }
        // A line that starts with its item kind has its code and quantity where the
        // stock pass reads them.
        item_first = values.kind == JournalRecordKind::kItem && line[0] == values.kind_char;
        if (!in_doubles || !sums.Fold(values)) {
          by_record([&] {
            ToRecord(values, record);
            record.line_number = line_number;
            FoldRecord(record);
          });
        }
        break;
      case LineParse::kAskReader:
        by_record([&] { is_torn |= !FoldLineByReader(line, line_number); });
        break;
    }
    if (is_torn) torn.push_back(line_number);
    if (stock) {
      if (item_first) {
        stock->CountItemLine(values.kind_char, values.code, values.quantity, is_torn);
      } else {
        stock->CountLine(whole_line, true, is_torn);
      }
    }
  }
  if (stock) stock->EndOfFile();  // while the bytes are mapped
  if (in_doubles) sums.Store(JournalTotals);
  JournalTotals.TornLines = static_cast<long>(torn.size());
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
