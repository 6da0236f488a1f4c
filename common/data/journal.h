#pragma once
// RESULT.EVC, the sales journal: one start line per run, an item line per article sold,
// returned or expense, a total line per entry. The point-of-sale program only appends;
// closing the journal at the end of an entry flushes it to disk.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/data/money.h"

inline constexpr const char* kJournalFileName = "RESULT.EVC";

extern std::uint8_t JournalOpen;
// Append, or create; JournalOpen := 1 on success. An empty journal (a new one) has its
// directory flushed first, and is not open when that fails.
void OpenJournal();
// Flushes to disk (fsync) and closes; JournalOpen := 0. A flush that fails throws
// JournalWriteError after the file is closed: the entry may not have reached the disk.
void CloseJournal();

// The values an item line is written from (the program-wide current-line fields).
struct ItemLineValues {
  char kind = 'A';            // sales-person key, '@' return, '$' petty cash
  std::string code;           // EnteredCode, 6 characters
  long quantity = 0;
  long double wholesale = 0, sales = 0, unit = 0, amount = 0;
  int hour = 0;
  std::string minute_text;    // 2 characters
};

struct TotalLineValues {
  long double cash = 0, cheque = 0, credit = 0, tax = 0, total = 0, received = 0, change = 0;
};

// Line texts (without the CR LF), exactly as written.
std::string FormatStartLine(int day, const std::string& month_text, const std::string& year_text,
                            int hour, const std::string& minute_text);
std::string FormatItemLine(const ItemLineValues& v);
std::string FormatTotalLine(const TotalLineValues& v);

// Append one line and its CR LF to the open journal, in one write. A write that fails
// (or a journal that is not open) throws JournalWriteError naming the file and the
// system's error.
struct JournalWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// start_line: FormatStartLine's text. A journal whose last line has no line end (torn by
// a power cut) gets its line end first, in the same write; an end-of-file mark at the
// journal's end (journal_end_mark.h) is cut off before.
void WriteStartLine(const std::string& start_line);
void WriteJournalItemLine(const ItemLineValues& v);
void WriteJournalTotalLine(const TotalLineValues& v);
