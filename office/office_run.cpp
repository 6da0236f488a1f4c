#include "office/office_run.h"

#include "common/kit/screen_kit.h"
#include "common/kit/shop_in_use_screen.h"
#include "office/day_ledger.h"
#include "office/fold_again_screen.h"
#include "office/interrupted_run.h"
#include "office/ledger_sequence.h"
#include "office/office_file_check.h"
#include "office/office_files.h"
#include "office/office_finish.h"
#include "office/office_inputs.h"
#include "office/office_options.h"
#include "office/office_printer.h"
#include "office/office_state.h"
#include "office/office_title.h"
#include "office/person_ledger.h"
#include "office/result_reports.h"
#include "office/stock_ledger.h"

namespace office {

void RunOffice() {
  const ShopLock lock = LockShopOrStop("virmoo");
  // A run that a test ended mid-way in this process leaves the sequence begun.
  ResetLedgerSequence();
  OpenOfficePrinter();
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kRed);
  ClearWindow();
  HideCursor();
  OfficeTitleScreen();
  PressAnyKeyGrey();
  OpenOfficeFiles();
  if (ShopDataOpen == 1) ReadOfficeShopData();
  ProbePrinter();
  OfficeFileCheckScreen();
  PressAnyKeyGrey();
  if (PrinterPresent == 1) {
    OfficePrinterTestScreen();
    PressAnyKeyGrey();
  }
  ReadRunDate();
  ResetJournalTotals();
  // The books as the last complete run left them, before anything is read from them.
  UndoInterruptedRun();
  // All inputs are read before the rename question, so that a file that cannot be read
  // stops the run while every ledger is as it was.
  const JournalMeasure journal = ReadOfficeInputsOrStop();
  AskFoldAgainWhenFolded(journal);
  OfficeOptionsScreen();
  BeginLedgerChanges();
  AppendDayLedger();
  PrintResults();
  ShowDayResult();
  ShowPersonResult();
  AppendPersonLedger();
  UpdateStockLedger();
  EndLedgerChanges();
  OfficeFinishScreen();
}

}  // namespace office
