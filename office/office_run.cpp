#include "office_run.h"

#include "day_ledger.h"
#include "fold_again_screen.h"
#include "interrupted_run.h"
#include "ledger_sequence.h"
#include "office_file_check.h"
#include "office_files.h"
#include "office_finish.h"
#include "office_inputs.h"
#include "office_options.h"
#include "office_printer.h"
#include "office_state.h"
#include "office_title.h"
#include "person_ledger.h"
#include "result_reports.h"
#include "screen_kit.h"
#include "shop_in_use_screen.h"
#include "stock_ledger.h"

namespace office {

void RunOffice() {
  const ShopLock lock = LockShopOrStop("virmoo");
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
  ReadOfficeInputsOrStop();
  AskFoldAgainWhenFolded();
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
