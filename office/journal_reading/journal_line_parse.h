#pragma once
// The two office passes' reading of one journal line held in memory, on its bytes: the
// same fields JournalFoldReader and StockPassReader take from such a line, found without
// a reader, a copy of the line or a string per field.
//
// Only the plain case is decided here: every number is there on the line and reads on
// the fast path (decimal_parse.h). A line cut short, a number that is no number, or
// anything else that needs care answers kAskReader, and the caller hands the line (or
// the file) to the reader, which decides it with its own errors and line numbers.

#include <cstddef>
#include <string_view>

#include "office/journal_reading/journal_readers.h"

enum class LineParse {
  kRecord,    // the values are filled: kind, kind_char and the fields of its kind
  kNoRecord,  // the line holds no kind character: nothing to fold
  kAskReader,
};

// What the fold reads from a line, its amounts as the doubles of their Money values
// (money_in_doubles.h).
struct FoldLineValues {
  JournalRecordKind kind = JournalRecordKind::kStart;
  char kind_char = '*';
  std::string_view start_text;  // into the line
  std::string_view code;
  long quantity = 0;
  // Item line: wholesale, sales, unit price and line amount; total line: the seven totals.
  double amounts[7] = {};
};
// line: one line of the journal without its CR LF.
LineParse ParseFoldLine(std::string_view line, FoldLineValues& values);
// The same values as the reader's record (its line number left to the caller).
void ToRecord(const FoldLineValues& values, JournalRecord& record);

// Reading of an item or total line that stands in the point-of-sale program's own
// columns: every number right-aligned in its field, the fields where the journal's line
// formats put them. Then each number is found from its field's end, all of them at once,
// instead of one blank after the other, and its digits are read eight at a time.
// ParseFoldLine tries this first.
//
// What is read is what the reader would read, field by field: the check asks for blanks
// and nothing else before each number inside its field, a blank right after it, and no CR
// inside the code. Any other line (a field widened by a large number, a tab, a torn line)
// answers false and is read field by field.
//
// line: one line of the journal without its CR LF. True when the line is read here.
bool ParseFoldLineInColumns(std::string_view line, FoldLineValues& values);
// The bytes of such a line that its fields take (an item line's up to its line amount, a
// total line's up to its final blank): no "* START" can begin among them.
std::size_t FieldsEndInColumns(JournalRecordKind kind);

// The stock pass's look at a line: its first character, one more character and the code
// of up to 6 characters. line: the bytes up to the LF, which is not in it (a CR before the
// LF is); ends_with_lf: false for a last line cut off by the end of the file.
struct StockLineView {
  bool counts = false;     // as StockLine::counts
  std::string_view code;   // into the line
  std::size_t after_code = 0;
};
// False when the line must go to the reader (a one-character line ending in a lone LF,
// whose one more character would be the line end).
bool ParseStockLine(std::string_view line, bool ends_with_lf, StockLineView& view);
// The quantity after the code, when it is on this line and reads on the fast path or by
// ParseWhole; false when the reader must decide (missing here, or no number).
bool ParseStockQuantity(std::string_view line, const StockLineView& view, long& quantity);
