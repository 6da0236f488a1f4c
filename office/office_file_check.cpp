/*
 * Reports the open flags on one screen and ends the program at the first flag that is not 1. A
 * local table ties each flag to its file name, screen row and two texts, so one loop handles them
 * all. OpenOfficeFiles has to run first: the flags start at 0, and the first row would then stop
 * the run.
 */
#include "office/office_file_check.h"

#include <cstdint>

#include "common/data/stop_reason.h"
#include "common/kit/screen_kit.h"
#include "office/office_state.h"
#include "office/office_tones.h"

namespace office {
namespace {

struct CheckRow {
  int row;
  const std::uint8_t* flag;
  const char* file;
  const char* ok_text;
  const char* not_ok_text;
};

}  // namespace

void OfficeFileCheckScreen() {
  const CheckRow rows[] = {
      {9, &ShopDataOpen, kShopDataName, "The file SHOPDATA.EVC is >> OK <<",
       "The file SHOPDATA.EVC is >> NOT OK <<"},
      {11, &OfficePriceListOpen, kPriceListName, "The file PRICELST.EVC is >> OK <<",
       "The file PRICELST.EVC is >> NOT OK <<"},
      {13, &OfficeJournalOpen, kJournalName, "The file RESULT.EVC  is  >> OK <<",
       "The file RESULT.EVC  is  >> NOT OK <<"},
      {15, &PersonLedgerOpen, kPersonLedgerName, "The file SPERSON.EVC  is >> OK <<",
       "The file SPERSON.EVC  is >> NOT OK <<"},
      {17, &DayLedgerOpen, kDayLedgerName, "The file DAYbyDAY.EVC is >> OK <<",
       "The file DAYbyDAY.EVC is >> NOT OK <<"},
      // The row says SOLD.EVC, but the file that must open is the work file.
      {19, &SoldWorkOpen, kSoldWorkName, "The file SOLD.EVC is     >> OK <<",
       "The file SOLD.EVC is     >> NOT OK <<"},
  };
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(31, 3, "CHECKING FOR FILES");
  GotoXY(31, 4);
  WriteRepeated(cp437::kDoubleHorizontal, 18);
  WriteAt(15, 6, "SHOPDATA, PRICELST, RESULT, SPERSON, DAYBYDAY, SOLD");
  GotoXY(15, 7);
  WriteRepeated(cp437::kDoubleHorizontal, 51);
  // Table order decides which file is named: if SHOPDATA and PRICELST open but RESULT does not,
  // rows 9 and 11 say OK, row 13 says NOT OK and the later rows stay blank.
  for (const CheckRow& r : rows) {
    if (*r.flag == 1) {
      WriteAt(23, r.row, r.ok_text);
      continue;
    }
    WriteAt(23, r.row, r.not_ok_text);
    OfficeAlarm();
    // The screen stays as it is; only the cursor is given back to the user.
    ShowCursor();
    StopProgram(OpenStopReason(r.file));
  }
  // Reached only when all six flags are 1.
  WriteAt(15, 22, "All files must be  OK  or the program will not work.");
}

}  // namespace office
