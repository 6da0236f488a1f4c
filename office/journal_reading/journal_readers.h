#pragma once
// The office program's readers of the sales journal, by the text-file rules. Both read
// the file once, from its start, one record at a time (nothing is held but the record).
//
// JournalFoldReader recognises lines by their kind character as the fold does: start
// ('*'), item ('@', '$', 'A'-'Z') and total ('#'); any other character (a blank, a line
// end, a lower-case letter, a digit) starts nothing and the next character is examined.
//
// StockPassReader scans the kind character, one more character and the code of every
// line; the caller reads the quantity of the lines it counts. One pass over the journal
// can thus feed a table of all price-list codes.
//
// A number that cannot be read throws DataFileError naming the line; reading may go on
// after it (the rest of that line is skipped). A journal opened by name ends at its
// end-of-file mark (journal_end_mark.h).

#include <array>
#include <string>

#include "common/data/money.h"
#include "common/data/text_file.h"

enum class JournalRecordKind { kStart, kItem, kTotal };

struct JournalRecord {
  JournalRecordKind kind = JournalRecordKind::kStart;
  char kind_char = '*';  // '*', '#', '@', '$' or the sales person's key 'A'-'Z'
  long line_number = 0;  // line of the kind character
  // Start line: the date and time part after "* START " (up to 29 characters).
  std::string start_text;
  // Item line.
  std::string code;
  long quantity = 0;
  Money wholesale, sales, unit, amount;
  // Total line: cash, cheque, credit, tax, total, received, change.
  std::array<Money, 7> totals{};
  // Item and total line: what follows the last number on the line (an item line's time).
  std::string rest;
};

// Whether a record read from a line that lacks its line end holds every field of its
// kind, up to the line's last characters as the counter writes them: the two minute
// characters after the start line's "." or after the item line's hour-minute mark, the
// blank that ends a total line. A record cut anywhere before them was cut short.
bool IsWholeRecord(const JournalRecord& record);

class JournalFoldReader {
 public:
  explicit JournalFoldReader(const std::string& path);
  // Reads from a reader already set up (one line's bytes, say).
  explicit JournalFoldReader(TextReader in);
  bool IsOpen() const { return in_.IsOpen(); }
  // The next record; false at the end of the file.
  bool Next(JournalRecord& record);

 private:
  void ReadItem(JournalRecord& record);
  void ReadTotal(JournalRecord& record);
  TextReader in_;
};

struct StockLine {
  char kind = ' ';       // the line's first character
  std::string code;      // the next 6 characters after one more
  long line_number = 0;
  // True when the line's kind counts for the stock ("*", "#" and "$" never do, nor an
  // empty line).
  bool counts = false;
};

class StockPassReader {
 public:
  explicit StockPassReader(const std::string& path);
  bool IsOpen() const { return in_.IsOpen(); }
  // Finishes the previous line (up to 29 characters, then the rest of the line) and
  // reads the next line's kind, one character and the code. False at the end.
  bool Next(StockLine& line);
  // The quantity of the line just read by Next; only for a line that counts.
  long ReadQuantity();

 private:
  TextReader in_;
  bool in_line_ = false;
};
