/*
 * Holds what one counter run wrote against what the counter itself had added up. The run's journal
 * lines are read one at a time, which yields the tax and rounding sums; then its whole entries go
 * through a scratch file into the office's fold, and both sets of figures are compared with the
 * counter's. Faults are collected as text and the checks carry on after one, so a run can report
 * several. The fold's totals and the counter's day totals are globals, so the figures must be
 * taken before another run changes them.
 */
#include "tests/reliability/counter_day_check.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/data/text_file.h"
#include "office/journal_fold.h"
#include "office/journal_reading/journal_readers.h"
#include "office/office_state.h"
#include "pos/pos_state.h"

namespace counter_check {
namespace {

constexpr const char* kScratchName = "CHECK.TMP";

// The stream is a temporary, so the file is closed by the end of the statement and can be read at
// once; binary mode keeps each CR LF as it is.
void WriteScratch(const std::string& bytes) { std::ofstream(kScratchName, std::ios::binary) << bytes; }

std::string Figure(long double value) { return MoneyText(value); }

void CompareFigure(std::vector<std::string>& faults, const char* name, long double journal, long double counter) {
  if (CompareInCents(journal, counter) != 0)
    faults.push_back(std::string(name) + ": journal " + Figure(journal) + ", counter " + Figure(counter));
}

// The record of one line, or a fault: the line must read as exactly one whole record of
// the kind its first character names.
bool ReadLine(const std::string& line, long number, JournalRecord& record, std::vector<std::string>& faults) {
  // A missing record, a read error or a kind that doesn't fit returns false, and the caller leaves
  // the line out of its sums. An extra or incomplete record is only reported, and a line of the
  // right kind still counts.
  const std::string where = "line " + std::to_string(number) + " '" + line + "': ";
  try {
    // The caller has cut the line end off; it is put back so that the line reads as a journal of
    // one line.
    JournalFoldReader reader(TextReader::FromBytes(line + "\r\n", "RESULT.EVC"));
    if (!reader.Next(record)) {
      faults.push_back(where + "no record");
      return false;
    }
    JournalRecord more;
    if (reader.Next(more)) faults.push_back(where + "more than one record");
  } catch (const DataFileError& e) {
    faults.push_back(where + e.what());
    return false;
  }
  if (!IsWholeRecord(record)) faults.push_back(where + "not a whole record");
  // rfind with position 0 can match only at the start, so these are prefix tests.
  const bool start = line.rfind("* START ", 0) == 0, total = line.rfind("# Total*", 0) == 0;
  const bool item = !line.empty() && (line[0] == '@' || line[0] == '$' || (line[0] >= 'A' && line[0] <= 'Z'));
  const bool kind_fits = (start && record.kind == JournalRecordKind::kStart) ||
                         (total && record.kind == JournalRecordKind::kTotal) ||
                         (item && !start && !total && record.kind == JournalRecordKind::kItem);
  if (!kind_fits) faults.push_back(where + "neither a start, an item nor a total line");
  return kind_fits;
}

// The figures the office folds, and the tax and rounding its total lines carry.
struct JournalFigures {
  long double tax = 0, rounding = 0;
};

// The entry in hand: its item lines since the last total line.
struct EntryLines {
  long double items = 0;  // the amounts of its sale and return lines
  long double petty = 0;  // the amounts of its petty-cash lines
  bool returned = false, paid_out = false;
};

// A sale's change is what was received above its total; a refund receives nothing and
// gives no change; petty cash has no total, and what it received is the expenses' sum.
void CheckTotalLine(const JournalRecord& r, const EntryLines& entry, const std::string& where,
                    std::vector<std::string>& faults) {
  // The indexes follow the columns of a total line. In "6.30 0.00 0.00 0.57 6.30 10.00 3.70" index
  // 3 is the tax 0.57, 4 the total 6.30, 5 the received 10.00 and 6 the change 3.70.
  const long double received = r.totals[5], total = r.totals[4], change = r.totals[6];
  const std::string figures = " (received " + Figure(received) + ", total " + Figure(total) + ", change " +
                              Figure(change) + ")";
  if (entry.returned && entry.paid_out) faults.push_back(where + "a return and petty cash in one entry");
  if (entry.paid_out) {
    // Petty cash is negative on both lines: an expense line of -12.50 must close with -12.50
    // received and zero for total and change.
    if (CompareInCents(total, 0) != 0 || CompareInCents(change, 0) != 0 || CompareInCents(received, entry.petty) != 0)
      faults.push_back(where + "petty cash of " + Figure(entry.petty) + " closed wrongly" + figures);
  } else if (entry.returned) {
    if (CompareInCents(received, 0) != 0 || CompareInCents(change, 0) != 0)
      faults.push_back(where + "a refund that received money or gave change" + figures);
  } else if (CompareInCents(received - total, change) != 0) {
    faults.push_back(where + "received less total is not the change" + figures);
  }
}

// Walks the lines in order, gathering item lines in entry until a total line closes it. Tax and
// rounding are added only there, so an entry without its total line adds nothing.
JournalFigures CheckLines(const std::string& run_lines, std::vector<std::string>& faults) {
  JournalFigures figures;
  EntryLines entry;
  long number = 0;
  std::size_t at = 0;
  while (at < run_lines.size()) {
    const std::size_t end = run_lines.find("\r\n", at);
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The rest has no CR LF, so it is reported without being read as a record, and the walk ends.
    if (end == std::string::npos) {
      faults.push_back(where + "no line end");
      break;
    }
    const std::string line = run_lines.substr(at, end - at);
    // Moved on before the line is judged, so that the continue below cannot meet the same line
    // again.
    at = end + 2;
    JournalRecord r;
    if (!ReadLine(line, number, r, faults)) continue;
    if ((number == 1) != (r.kind == JournalRecordKind::kStart))
      faults.push_back(where + "a run has one start line, its first");
    if (r.kind == JournalRecordKind::kItem) {
      (r.kind_char == '$' ? entry.petty : entry.items) += r.amount;
      entry.returned |= r.kind_char == '@';
      entry.paid_out |= r.kind_char == '$';
    }
    if (r.kind != JournalRecordKind::kTotal) continue;
    CheckTotalLine(r, entry, where, faults);
    figures.tax += r.totals[3];
    // Rounding is what the total holds beyond tax and items: 6.30 - 0.57 - 5.77 gives -0.04. Petty
    // cash is kept out of items, so its entry, with a zero total, adds no rounding.
    figures.rounding += r.totals[4] - r.totals[3] - entry.items;
    entry = EntryLines{};
  }
  return figures;
}

// The length of the run's lines up to its last total line: an entry cut off by the end of
// the run is not in the counter's day totals.
std::size_t WholeEntriesLength(const std::string& run_lines) {
  // The match begins at the line end before the total line, hence the 2 added to reach its '#'.
  // Without a total line the search starts at 0 and only the first line is kept.
  const std::size_t last_total = run_lines.rfind("\r\n# Total*");
  const std::size_t end = run_lines.find("\r\n", last_total == std::string::npos ? 0 : last_total + 2);
  return end == std::string::npos ? 0 : end + 2;
}

}  // namespace

CounterFigures CounterFiguresOfRun(bool takings_shown) {
  const pos::DayTotalsFields& day = pos::DayTotals;
  CounterFigures c{day.DayCash, day.DayCheque, day.DayCredit, day.DayTax, day.DayRounding, day.DayPettyCash,
                   day.DayTotal};
  // Puts back what the takings screen took off. With rounding -0.04 and petty cash -12.50, a shown
  // total of 6.34 becomes 6.30 again and a shown cash of -6.20 becomes 6.30.
  if (takings_shown) {
    c.total += c.rounding;
    c.cash -= c.petty;
  }
  return c;
}

std::vector<std::string> RunJournalFaults(const std::string& run_lines, const CounterFigures& counter) {
  std::vector<std::string> faults;
  // Sees all the lines, so faults in a cut-off entry are reported too; the fold below gets whole
  // entries only.
  const JournalFigures lines = CheckLines(run_lines, faults);
  WriteScratch(run_lines.substr(0, WholeEntriesLength(run_lines)));
  // Cleared first so that totals left by an earlier fold cannot enter the comparison.
  office::ResetJournalTotals();
  try {
    const std::vector<long> torn = office::FoldJournalFile(kScratchName);
    if (!torn.empty()) faults.push_back("the office fold found " + std::to_string(torn.size()) + " torn lines");
  } catch (const DataFileError& e) {
    faults.push_back(std::string("the office fold failed: ") + e.what());
  }
  std::remove(kScratchName);
  // A reference to the global totals, not a copy: the comparisons have to come before the reset at
  // the end.
  const office::JournalTotalsRecord& t = office::JournalTotals;
  CompareFigure(faults, "cash", t.CashTakings, counter.cash);
  CompareFigure(faults, "cheque", t.ChequeTakings, counter.cheque);
  CompareFigure(faults, "credit", t.CreditTakings, counter.credit);
  CompareFigure(faults, "total", t.TotalTakings, counter.total);
  CompareFigure(faults, "petty cash", t.PettyCash, counter.petty);
  // Tax and rounding are compared from the sums over the lines, the other figures from the fold.
  CompareFigure(faults, "tax", lines.tax, counter.tax);
  CompareFigure(faults, "rounding", lines.rounding, counter.rounding);
  office::ResetJournalTotals();
  return faults;
}

std::vector<std::string> ShopDataFaults(const std::string& before, const std::string& after, bool day_closed) {
  std::string expected = before;
  if (day_closed) {
    WriteScratch(before);
    try {
      // Reading and formatting the old bytes gives the form expected after DAYEND, so a hand-made
      // file may differ from its own old bytes without a fault.
      expected = FormatShopData(ReadShopData(kScratchName));
    } catch (const DataFileError& e) {
      // The message stands in for the expected bytes, so the comparison below turns an unreadable
      // file into a fault.
      expected = std::string("unreadable: ") + e.what();
    }
    std::remove(kScratchName);
  }
  if (after == expected) return {};
  return {day_closed ? "SHOPDATA.EVC is not the written-back form of the file before the run"
                     : "SHOPDATA.EVC changed in a run without DAYEND"};
}

}  // namespace counter_check
