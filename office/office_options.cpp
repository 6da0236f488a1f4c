#include "office/office_options.h"

#include <string>

#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/ledger_rename.h"
#include "office/office_state.h"
#include "office/office_tones.h"

namespace office {
namespace {

constexpr const char* kRunMonthTexts[12] = {"JAN.", "FEB.", "MAR.", "APR.", "MAY.", "JUN.",
                                            "JUL.", "AUG.", "SEP.", "OKT.", "NOV.", "DEZ."};

// Keys until Y or N; every key is echoed in the two-cell answer window, a refused one
// after its tone.
char ReadYesNoKey(unsigned refusal_hz) {
  for (;;) {
    const int key = UpperCase(ReadKeyCode());
    if (key != 'Y' && key != 'N') SoundTone(refusal_hz, 550);
    Screen().WriteChar(static_cast<std::uint8_t>(key));
    if (key == 'Y' || key == 'N') return static_cast<char>(key);
  }
}

void ShowKeptLedger(int row, const char* ledger, const std::string& kept) {
  const std::string text = kept.empty() ? std::string(ledger) + " held nothing to keep"
                                        : std::string(ledger) + " is kept as " + kept;
  WriteAt(14, row, text);
}

void AskRename() {
  WriteAt(10, 10, "DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N \xC4> ");
  SetWindow(70, 10, 70, 10, 15, 15);
  ClearWindow();
  SetWindow(70, 10, 71, 10, 15, 0);
  RenameAnswer = ReadYesNoKey(300);
  if (RenameAnswer != 'Y') return;
  KeepLedgersUnderDatedNames();
  SetWindow(1, 1, 80, 25, 1, 15);
  ShowKeptLedger(23, kDayLedgerName, KeptDayLedgerName);
  ShowKeptLedger(24, kPersonLedgerName, KeptPersonLedgerName);
}

void AskPrint() {
  SetWindow(1, 1, 80, 25, 1, 15);
  WriteAt(19, 15, "DO YOU WANT THE RESULTS PRINTED ?  Y/N \xC4> ");
  SetWindow(62, 15, 62, 15, 15, 15);
  ClearWindow();
  SetWindow(62, 15, 63, 15, 15, 0);
  ShowCursor();
  PrintWanted = ReadYesNoKey(200) == 'Y' ? 1 : 0;
  SetWindow(1, 1, 80, 25, 1, 15);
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
  RunMonthText = kRunMonthTexts[(RunMonth - 1 + 12) % 12];
}

void OfficeOptionsScreen() {
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  WriteAt(26, 6, "TODAY`S DATE IS  ");
  Write(std::to_string(RunDay) + "." + RunMonthText + std::to_string(RunYear));
  AskRename();
  if (PrinterPresent == 1) {
    AskPrint();
    return;
  }
  SetWindow(1, 1, 80, 25, 1, 15);
  OfficeAlarm();
  WriteAt(31, 12, "NO printer found !");
  PauseMs(1000);
}

}  // namespace office
