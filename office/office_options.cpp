/*
 * Takes the run's date from the system clock, shows it, and settles two choices: whether the
 * ledgers are renamed and whether the results are printed. A yes to the rename is carried out at
 * once, before the print question, and starts the run's recorded changes. ReadRunDate must come
 * before OfficeOptionsScreen, which only displays the stored date.
 */
#include "office/office_options.h"

#include <string>
#include <vector>

#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/ledger_rename.h"
#include "office/ledger_sequence.h"
#include "office/office_state.h"
#include "office/office_tones.h"
#include "office/yes_no_question.h"

namespace office {
namespace {

constexpr const char* kRunMonthTexts[12] = {"JAN.", "FEB.", "MAR.", "APR.", "MAY.", "JUN.",
                                            "JUL.", "AUG.", "SEP.", "OKT.", "NOV.", "DEZ."};

void ShowKeptLedger(int row, const char* ledger, const std::string& kept) {
  const std::string text = kept.empty() ? std::string(ledger) + " held nothing to keep"
                                        : std::string(ledger) + " is kept as " + kept;
  WriteAt(14, row, text);
}

// Empty when the plan has no entry for the ledger, which ShowKeptLedger reports as nothing to
// keep.
std::string KeptName(const std::vector<LedgerRename>& plan, const char* ledger) {
  for (const LedgerRename& rename : plan)
    if (rename.from == ledger) return rename.to;
  return {};
}

// Both ledgers keep their names; the run adds to them as they are.
void ShowRenameRefused(const std::string& error) {
  // Cut to 65 characters: from column 14 the text ends at column 78 at the latest, just inside the
  // frame's right edge at 79.
  WriteAt(14, 23, ("CANNOT RENAME " + error).substr(0, 65));
  WriteAt(14, 24, "Neither ledger is renamed; this run adds to both as they are.");
  OfficeAlarm();
}

// BeginLedgerChanges acts once per run, so this call, with the plan, must come before the plain
// one in RunOffice, which then does nothing.
void RenameLedgers() {
  const std::vector<LedgerRename> plan = PlanLedgerRenames();
  // The renames are part of the run's changes: a run killed between them is undone.
  BeginLedgerChanges(plan);
  std::string error;
  const bool renamed = RenameLedgersTogether(plan, &error);
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  if (!renamed) {
    ShowRenameRefused(error);
    return;
  }
  // Set only after success, so both names stay empty when the rename is refused.
  KeptDayLedgerName = KeptName(plan, kDayLedgerName);
  KeptPersonLedgerName = KeptName(plan, kPersonLedgerName);
  ShowKeptLedger(23, kDayLedgerName, KeptDayLedgerName);
  ShowKeptLedger(24, kPersonLedgerName, KeptPersonLedgerName);
}

void AskRename() {
  WriteAt(10, 10,
          std::string("DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N ") + cp437::kSingleHorizontal + "> ");
  OpenAnswerCell(70, 10);
  RenameAnswer = ReadYesNoKey(300);
  if (RenameAnswer == 'Y') RenameLedgers();
}

void AskPrint() {
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  WriteAt(19, 15, std::string("DO YOU WANT THE RESULTS PRINTED ?  Y/N ") + cp437::kSingleHorizontal + "> ");
  OpenAnswerCell(62, 15);
  ShowCursor();
  PrintWanted = ReadYesNoKey(200) == 'Y' ? 1 : 0;
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  PauseMs(100);
  if (PrintWanted == 1) {
    WriteAt(21, 19, "Align PAPER, switch printer to NORMAL");
    WriteAt(21, 22, "Switch printer on and press > ENTER < ");
    ReadLineInput();
    HideCursor();
  }
}

}  // namespace

void ReadRunDate() {
  const DateTime now = Sys().Now();
  RunYear = now.year;
  RunMonth = now.month;
  RunDay = now.day;
  RunHour = now.hour;
  RunMinute = now.minute;
  // Month 1 gives index 0 and month 12 gives 11; adding 12 keeps a month of 0 from making the
  // index negative, and it reads as DEZ.
  RunMonthText = kRunMonthTexts[(RunMonth - 1 + 12) % 12];
}

void OfficeOptionsScreen() {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(26, 6, "TODAY`S DATE IS  ");
  Write(std::to_string(RunDay) + "." + RunMonthText + std::to_string(RunYear));
  AskRename();
  // Without a printer the print question is skipped and PrintWanted keeps its starting 0.
  if (PrinterPresent == 1) {
    AskPrint();
    return;
  }
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  OfficeAlarm();
  WriteAt(31, 12, "NO printer found !");
  PauseMs(1000);
}

}  // namespace office
