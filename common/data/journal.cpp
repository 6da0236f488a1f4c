#include "common/data/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/data/durable_file.h"
#include "common/data/journal_end_mark.h"
#include "common/data/stop_reason.h"
#include "common/data/text_file.h"

std::uint8_t JournalOpen = 0;

namespace {

int journal_fd = -1;

// Named as every stop names its file: "RESULT.EVC in /srv/shop: cannot write: ...", so a
// full disk at the counter says which shop's journal it is.
[[noreturn]] void Fail(const char* what, int error) {
  throw JournalWriteError(StopReason(kJournalFileName, std::string(what) + ": " + std::strerror(error)));
}

// A full disk may take part of the bytes before it fails: they are cut off again, so the
// journal holds whole lines only and the next run's lines do not follow a torn one.
void AppendBytes(const std::string& bytes) {
  if (journal_fd < 0) Fail("cannot write", EBADF);
  struct stat before {};
  const bool sized = ::fstat(journal_fd, &before) == 0;
  if (!WriteAll(journal_fd, bytes)) {
    const int error = errno;
    if (sized && !CutOpenFile(journal_fd, before.st_size)) {
      // Nothing more can be done here; the start line of the next run mends the tail.
    }
    Fail("cannot write", error);
  }
}

void AppendLine(const TextLine& line) { AppendBytes(line.WithLineEnd()); }

}  // namespace

void OpenJournal() {
  if (journal_fd >= 0) CloseFile(journal_fd);
  journal_fd = OpenFile(kJournalFileName, O_WRONLY | O_APPEND | O_CREAT, 0666);
  // A journal with nothing in it yet may be a name that is not on disk yet: without its
  // directory's flush a power cut could take it, with every entry flushed into it since.
  struct stat st {};
  if (journal_fd >= 0 && ::fstat(journal_fd, &st) == 0 && st.st_size == 0 && !SyncDirectoryOf(kJournalFileName)) {
    CloseFile(journal_fd);
    journal_fd = -1;
  }
  NoteOpen(kJournalFileName, journal_fd >= 0);
  JournalOpen = journal_fd >= 0 ? 1 : 0;
}

void CloseJournal() {
  JournalOpen = 0;
  if (journal_fd < 0) return;
  int fd = journal_fd;
  journal_fd = -1;
  bool synced = SyncFile(fd);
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

namespace {

// What must go before the start line so that it begins a line of its own. An end-of-file
// mark that an older system left (with the empty lines and marks after it) is cut off
// first, as an older system's own append did: readers that take the mark for the end of
// the file would not see the lines behind it. Then a last line that a power cut tore is
// ended: nothing when the file is empty or ends with a line end, LF after a lone CR, else
// CR LF. Without it the start line would be glued to the torn line.
std::string LineEndForTornTail() {
  std::int64_t end = JournalFileLengthBeforeMark(kJournalFileName);
  if (end < 0) return {};
  struct stat st {};
  if (::fstat(journal_fd, &st) == 0 && end < st.st_size && !CutOpenFile(journal_fd, end)) {
    end = st.st_size;  // the mark stays: lines after it count all the same
  }
  char last = '\n';
  const int fd = ::open(kJournalFileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  if (end > 0 && ::pread(fd, &last, 1, end - 1) != 1) last = '\n';
  ::close(fd);
  if (last == '\n') return {};
  return last == '\r' ? "\n" : "\r\n";
}

}  // namespace

void WriteStartLine(const std::string& start_line) {
  // The mend and the start line go in one write, so a kill between them cannot happen.
  AppendBytes(LineEndForTornTail() + TextLine().Text(start_line).WithLineEnd());
}

void WriteJournalItemLine(const ItemLineValues& v) { AppendLine(TextLine().Text(FormatItemLine(v))); }

void WriteJournalTotalLine(const TotalLineValues& v) { AppendLine(TextLine().Text(FormatTotalLine(v))); }
