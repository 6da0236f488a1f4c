#pragma once
// The shop and the scripted runs that the reliability tests and the crash scripts share:
// a small shop whose files are prepared by hand (so the point-of-sale program writes its
// shop data back in a different, normalised form), a journal from an earlier day, a day
// at the counter with sales, a return, petty cash and DAYEND, and an office run.

#include <string>

#include "common/platform/platform.h"

namespace shop_day {

// SHOPDATA.EVC in a loose hand-made form; PRICELST.EVC; RESULT.EVC of an earlier day.
std::string ShopDataText();
std::string PriceListText();
std::string EarlierJournalText();

// Writes the three files into the current directory.
void WriteShopFiles();
// The daily routine after the office run: RESULT.EVC moved to RESULT-<run date>.EVC, so
// that the next day's journal starts afresh.
void ArchiveJournal();

// The counter's clock at start-up and the office's run date.
inline constexpr DateTime kDayStart{2026, 3, 14, 9, 5, 0, 0};
inline constexpr DateTime kOfficeRun{2026, 3, 14, 19, 30, 0, 0};

// Keys of a whole day of virmo from its title screen to its last screen: two sales, a
// return refunded in cash, a petty-cash expense, DAYEND.
extern const char* const kPosDayKeys;
// Keys of a whole virmoo run with a printer: title, file check, printer test, N to the
// rename question, N to printing, the two result screens, the finish screen.
extern const char* const kOfficeRunKeys;
// The same run with Y to the rename question.
extern const char* const kOfficeRunRenamingKeys;
// The two runs after one that was cut short: a key for the screen that tells of its undoing
// after the printer test, then the run's own keys.
extern const char* const kOfficeRunAfterUndoKeys;
extern const char* const kOfficeRunRenamingAfterUndoKeys;
// A run over a journal folded already: N to folding it again, a key for the last panel.
extern const char* const kOfficeRunDeclinedKeys;

}  // namespace shop_day
