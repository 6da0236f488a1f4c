/*
 * Appends start, item and total lines to the journal as fixed-column text and syncs the file on
 * closing. The Format functions only build a line; the Write functions hand it to AppendLine,
 * which adds CR LF and throws JournalWriteError when no journal is open or the write fails.
 * OpenJournal comes first and tells of failure only through JournalOpen, so callers have to look
 * at it.
 */
#include "journal.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "durable_file.h"
#include "screen_kit.h"
#include "text_file.h"

std::uint8_t JournalOpen = 0;

namespace {

int journal_fd = -1;

[[noreturn]] void Fail(const char* what, int error) {
  throw JournalWriteError(std::string(what) + " " + kJournalFileName + ": " + std::strerror(error));
}

void AppendLine(const TextLine& line) {
  if (journal_fd < 0) Fail("cannot write to", EBADF);
  if (!WriteAll(journal_fd, line.WithLineEnd())) Fail("cannot write to", errno);
}

}  // namespace

void OpenJournal() {
  if (journal_fd >= 0) CloseFile(journal_fd);
  journal_fd = OpenFile(kJournalFileName, O_WRONLY | O_APPEND | O_CREAT, 0666);
  JournalOpen = journal_fd >= 0 ? 1 : 0;
}

void CloseJournal() {
  JournalOpen = 0;
  if (journal_fd < 0) return;
  int fd = journal_fd;
  // Cleared before anything below can throw: after a failed sync the journal still counts as
  // closed, and a second call returns at once.
  journal_fd = -1;
  bool synced = SyncFile(fd);
  // Saved here because CloseFile may change errno; when both steps fail, the sync's error is the
  // one reported.
  int error = errno;
  bool closed = CloseFile(fd);
  if (!closed && synced) error = errno;
  if (!synced || !closed) Fail("cannot flush", error);
}

std::string FormatStartLine(int day, const std::string& month_text, const std::string& year_text, int hour,
                            const std::string& minute_text) {
  return TextLine()
      .Text("* START ")
      .Whole(day, 3)
      .Text(month_text, 5)
      .Text(year_text, 2)
      .Whole(hour, 12)
      .Char('.')
      .Text(minute_text, 2)
      .str();
}

// Widths are minimums: the line has 72 bytes while every value fits, but a ten-digit quantity
// makes it 73 and shifts all later columns.
std::string FormatItemLine(const ItemLineValues& v) {
  return TextLine()
      .Char(v.kind)
      .Text(v.code, 7)
      .Char(' ')
      .Whole(v.quantity, 9)
      .Char(' ')
      .Amount(v.wholesale, 9)
      .Char(' ')
      .Amount(v.sales, 9)
      .Char(' ')
      .Amount(v.unit, 9)
      .Char(' ')
      .Amount(v.amount, 11)
      .Whole(v.hour, 9)
      .Char('\xF7')  // the journal's hour-minute mark, "≈" in code page 437
      .Text(v.minute_text, 2)
      .str();
}

std::string FormatTotalLine(const TotalLineValues& v) {
  return TextLine()
      .Text("# Total* ")
      .Amount(v.cash, 9)
      .Char(' ')
      .Amount(v.cheque, 9)
      .Char(' ')
      .Amount(v.credit, 9)
      .Char(' ')
      .Amount(v.tax, 9)
      .Char(' ')
      .Amount(v.total, 11)
      .Char(' ')
      .Amount(v.received, 11)
      .Char(' ')
      .Amount(v.change, 7)
      .Char(' ')
      .str();
}

void WriteStartLine() {
  AppendLine(TextLine().Text(FormatStartLine(DayNumber, MonthText, YearText, Hour, MinuteText)));
}

void WriteJournalItemLine(const ItemLineValues& v) { AppendLine(TextLine().Text(FormatItemLine(v))); }

void WriteJournalTotalLine(const TotalLineValues& v) { AppendLine(TextLine().Text(FormatTotalLine(v))); }
