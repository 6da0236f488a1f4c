#pragma once
// The checks after one run of the counter on its shop folder: every journal line it
// wrote is a whole start, item or total line; the office's fold of those lines gives the
// counter's own day figures; each total line's received minus total is its change; and
// SHOPDATA.EVC is unchanged, or after DAYEND exactly its written-back form.

#include <string>
#include <vector>

namespace counter_check {

struct CounterFigures {
  long double cash = 0, cheque = 0, credit = 0, tax = 0, rounding = 0, petty = 0, total = 0;
};

// The counter's day totals as they stood before the takings screen changed them for
// its display (the total less the rounding, the cash less the petty cash).
// takings_shown: the run reached the takings screen.
CounterFigures CounterFiguresOfRun(bool takings_shown);

// Faults of the journal lines one run wrote (from its start line on) against its figures.
// Folds them through a scratch file in the current folder, removed again.
std::vector<std::string> RunJournalFaults(const std::string& run_lines, const CounterFigures& counter);

// Faults of SHOPDATA.EVC after a run, given its bytes before the run.
std::vector<std::string> ShopDataFaults(const std::string& before, const std::string& after, bool day_closed);

}  // namespace counter_check
