/*
 * Records the journal's measure, then stops for an answer only when that measure reports an
 * earlier fold. The warning shows the earlier line count and date, and its answer chooses between
 * two ways out. Yes clears the screen and returns to the caller; no removes the sold work file and
 * leaves by exception.
 */
#include "office/fold_again_screen.h"

#include <string>

#include "common/data/durable_file.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/folded_record.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_tones.h"
#include "office/yes_no_question.h"

namespace office {
namespace {

// The middle is column 41: 44 characters start at 41 - 22 = 19 and end at 62.
void WriteCentred(int row, const std::string& text) {
  WriteAt(static_cast<int>(41 - text.size() / 2), row, text);
}

[[noreturn]] void EndUntouched() {
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  WriteAt(21, 19, "Nothing has been written. The run ends here.");
  PressAnyKeyGrey();
  RemoveFile(kSoldWorkName);  // made by the start-up opens; not needed now
  ShowCursor();
  // Callers must let this pass: swallowing it would carry on into the fold that was refused.
  throw ProgramExit{0};
}

bool FoldAgainScreen(const FoldedJournal& before) {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  const std::string lines = std::to_string(before.lines) + (before.lines == 1 ? " LINE" : " LINES");
  WriteCentred(5, "RESULT.EVC STILL HOLDS THE " + lines + " FOLDED ON " + FoldedDateText(before));
  WriteCentred(8, "Folding them again adds them to every ledger a second time.");
  WriteCentred(10, "After each office run, move RESULT.EVC to a dated name.");
  WriteCentred(12, "N ends the run and leaves every ledger as it is.");
  const std::string question = std::string("DO YOU WANT THEM FOLDED AGAIN ?  Y/N ") + cp437::kSingleHorizontal + "> ";
  WriteAt(19, 15, question);
  OfficeAlarm();
  OpenAnswerCell(19 + static_cast<int>(question.size()), 15);
  // Any result but 'Y' counts as a refusal.
  return ReadYesNoKey(200) == 'Y';
}

}  // namespace

void AskFoldAgainWhenFolded(const JournalMeasure& journal) {
  // Comes before the early return, so a first fold is recorded too.
  RecordFoldedJournal(journal.Measured());
  const auto before = journal.FoldedAgain();
  if (!before) return;
  if (!FoldAgainScreen(*before)) EndUntouched();
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
}

}  // namespace office
