/*
 * Takes journal records off a TextReader, forward only. The fold reader consumes a whole record in
 * each call, while the stock reader stops behind the code, so that the caller can choose to read
 * the quantity; in_line_ tells its next call that a line is still to be finished. When a number
 * fails, the rest of the line is skipped before the error goes on, so the caller may catch it and
 * call Next again.
 */
#include "office/journal_reading/journal_readers.h"

#include <utility>

#include "common/data/journal_end_mark.h"

namespace {

bool IsSalesPersonKey(int c) { return c >= 'A' && c <= 'Z'; }

// Reads the fields of a record; on a number that cannot be read, skips the rest of the
// line so that reading can go on, and passes the error on.
template <typename Read>
void ReadFields(TextReader& in, Read read) {
  try {
    read();
  } catch (const DataFileError&) {
    in.SkipLine();
    throw;
  }
}

// Readers of the journal by name stop at its end-of-file mark.
TextReader JournalUpToItsMark(const std::string& path) {
  TextReader in(path);
  const std::int64_t length = JournalFileLengthBeforeMark(path);
  // A negative length sets no limit.
  if (length >= 0) in.EndAfter(static_cast<std::uint64_t>(length));
  return in;
}

}  // namespace

bool IsWholeRecord(const JournalRecord& record) {
  // Two characters after the first occurrence of `mark`.
  auto two_after = [](const std::string& text, char mark) {
    const std::size_t at = text.find(mark);
    // With the mark at 5, the two characters stand at 6 and 7, so the size must be 8 or more.
    return at != std::string::npos && text.size() >= at + 3;
  };
  switch (record.kind) {
    case JournalRecordKind::kStart:
      return two_after(record.start_text, '.');
    case JournalRecordKind::kItem:
      return two_after(record.rest, '\xF7');
    case JournalRecordKind::kTotal:
      // A last total cut from 12.50 to 12.5 still looks like a number; only a character behind it
      // shows that it was complete.
      return !record.rest.empty();
  }
  return false;
}

JournalFoldReader::JournalFoldReader(const std::string& path) : in_(JournalUpToItsMark(path)) {}

JournalFoldReader::JournalFoldReader(TextReader in) : in_(std::move(in)) {}

bool JournalFoldReader::Next(JournalRecord& record) {
  for (;;) {
    long line = in_.LineNumber();
    int c = in_.ReadChar();
    if (c == TextReader::kEnd) return false;
    // Cleared for each character examined, so no field of an earlier record stays, and after false
    // the record holds nothing of use.
    record = JournalRecord{};
    record.kind_char = static_cast<char>(c);
    record.line_number = line;
    if (c == '*') {
      record.kind = JournalRecordKind::kStart;
      // One character and the six of "START " go by unchecked: the '*' alone makes a start line.
      in_.ReadChar();
      in_.ReadField(6);
      record.start_text = in_.ReadField(29);
      in_.SkipLine();
      return true;
    }
    if (c == '@' || c == '$' || IsSalesPersonKey(c)) {
      record.kind = JournalRecordKind::kItem;
      ReadFields(in_, [&] { ReadItem(record); });
      return true;
    }
    if (c == '#') {
      record.kind = JournalRecordKind::kTotal;
      ReadFields(in_, [&] { ReadTotal(record); });
      return true;
    }
  }
}

void JournalFoldReader::ReadItem(JournalRecord& record) {
  in_.ReadChar();
  record.code = in_.ReadField(6);
  record.quantity = in_.ReadWhole();
  record.wholesale = in_.ReadReal();
  record.sales = in_.ReadReal();
  record.unit = in_.ReadReal();
  record.amount = in_.ReadReal();
  record.rest = in_.ReadField(255);
  in_.SkipLine();
}

void JournalFoldReader::ReadTotal(JournalRecord& record) {
  in_.ReadChar();
  in_.ReadField(6);
  for (Money& amount : record.totals) amount = in_.ReadReal();
  record.rest = in_.ReadField(255);
  in_.SkipLine();
}

StockPassReader::StockPassReader(const std::string& path) : in_(JournalUpToItsMark(path)) {}

bool StockPassReader::Next(StockLine& line) {
  if (in_line_) {
    in_.ReadField(29);
    in_.SkipLine();
    in_line_ = false;
  }
  if (in_.AtEnd()) return false;
  line = StockLine{};
  line.line_number = in_.LineNumber();
  line.kind = static_cast<char>(in_.ReadChar());
  if (line.kind == '\r' || line.kind == '\n') {
    // An empty line has no code; its line end must not take the next line's start.
    if (line.kind == '\r') in_.SkipLine();
    // in_line_ stays false, or the next call would skip a line that has not been looked at.
    return true;
  }
  in_.ReadChar();
  line.code = in_.ReadField(6);
  line.counts = line.kind != '*' && line.kind != '#' && line.kind != '$';
  in_line_ = true;
  return true;
}

long StockPassReader::ReadQuantity() {
  try {
    return in_.ReadWhole();
  } catch (const DataFileError&) {
    in_.SkipLine();
    // The line is already finished; left true, this would make Next skip the following one as
    // well.
    in_line_ = false;
    throw;
  }
}
