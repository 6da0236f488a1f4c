/*
 * Takes the program through one trading day: shop lock, title, shop data, files, ports, then
 * sales, takings and shut-down. Opening and loading only record their outcome in PriceListOpen,
 * JournalOpen, ShopDataOpen and ShopDataFault; FilesCheckScreen shows these together and stops the
 * program unless all three files are usable. The sales loop therefore starts only after that
 * check. The normal end is an exception thrown by ShutDown, not a return from RunPointOfSale.
 */
#include "pos/startup.h"

#include <fstream>
#include <string>

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/data/stop_reason.h"
#include "common/data/text_file.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "common/kit/shop_in_use_screen.h"
#include "common/platform/platform.h"
#include "pos/article_lookup.h"
#include "pos/journal_lines.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "pos/sales_loop.h"
#include "pos/shop_data_write_back.h"
#include "pos/takings.h"
#include "pos/title_banner.h"

namespace pos {
namespace {

// Reads the whole shop data. A file that opened but holds a line that cannot be read
// counts as not there: the file check then names the line and stops the program, so a
// day never runs on half-read settings.
void LoadShopDataOrNoteFault() {
  try {
    LoadShopData();
  } catch (const DataFileError& e) {
    TheShopData = ShopData{};
    // The probe had set this to 1 because the file opened; back at 0, it makes the file check
    // report NOT OK.
    ShopDataOpen = 0;
    ShopDataFault = "line " + std::to_string(e.line) + ": the number cannot be read";
  }
}

void FileLine(int row, bool ok, const char* name_part) {
  WriteAt(21, row, std::string("The file  ") + name_part + (ok ? " is >>   OK   <<" : " is >> NOT OK <<"));
}

// Every file the check reports NOT OK, in the report's order.
std::string FilesCheckStopReason() {
  std::string reason;
  // Puts "; " only between reasons, so a single fault stands without a separator.
  auto add = [&reason](const std::string& one) { reason += (reason.empty() ? "" : "; ") + one; };
  if (PriceListOpen != 1) add(OpenStopReason(kPriceListFileName));
  if (JournalOpen != 1) add(OpenStopReason(kJournalFileName));
  if (ShopDataOpen != 1) {
    // A recorded fault means the file did open, so the bad line is named instead of a reason for a
    // failed open.
    add(ShopDataFault.empty() ? OpenStopReason(kShopDataFileName) : StopReason(kShopDataFileName, ShopDataFault));
  }
  return reason;
}
}  // namespace

// Only tests whether the file can be opened; the probe closes itself on return and LoadShopData
// does the reading. The old fault is cleared first, since the check screen shows any text found
// there.
void OpenShopDataForReading() {
  ShopDataFault.clear();
  std::ifstream probe(kShopDataFileName, std::ios::binary);
  NoteOpen(kShopDataFileName, probe.is_open());
  ShopDataOpen = probe.is_open() ? 1 : 0;
}

void TitleScreen() {
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kBlack);
  ClearWindow();
  DrawDoubleFrame(1, 1, 79, 25, colour::kBlack, colour::kRed);
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kWhite);
  WriteAt(29, 3, "POINT of SALE - MODULE");
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kGreen);
  DrawTitleBanner();
}

void FilesCheckScreen() {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  MakeTimeText();
  WriteDateTimeLine();
  WriteAt(11, 7, "CHECKING for files PRICELST.EVC ,RESULT.EVC and SHOPDATA.EVC");
  GotoXY(11, 8);
  WriteRepeated(cp437::kDoubleHorizontal, 60);
  FileLine(12, PriceListOpen == 1, "PRICELST.EVC ");
  FileLine(15, JournalOpen == 1, "RESULT.EVC   ");
  FileLine(18, ShopDataOpen == 1, "SHOPDATA.EVC ");
  if (!ShopDataFault.empty()) {
    // From column 21, 57 characters end at column 77, short of the frame on column 79.
    WriteAt(21, 20, (std::string(kShopDataFileName) + " " + ShopDataFault).substr(0, 57));
  }
  // Returning means all three files are usable; otherwise the screen ends in StopProgram.
  if (PriceListOpen == 1 && JournalOpen == 1 && ShopDataOpen == 1) return;
  WriteAt(18, 22, "ABOVE FILE IS MISSING !!!    PROGRAM STOPPED");
  ShowCursor();
  StopProgram(FilesCheckStopReason());
}

void FinishScreen() {
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteDateTimeLine();
  // A red box whose margin is cleared red on red, and whose lower shadow starts under
  // the frame's first inner column.
  DrawShadowedBox({.x1 = 21, .y1 = 10, .x2 = 59, .y2 = 12, .background = colour::kRed,
                   .foreground = colour::kWhite, .title = "   *  *  *  F I N I S H  *  *  *   ", .margin = 1,
                   .fill_foreground = colour::kRed, .shadow_indent = 2});
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  WriteDateTimeLine();
}

void EndTextScreen() {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(18, 7, "VIRMO3.3 is now finish and all results of your");
  WriteAt(18, 9, "sales are recorded in the file RESULT.EVC. You");
  WriteAt(18, 11, "should now run VIRMOO3.3 to move all monetary");
  WriteAt(18, 13, "results to the file DAYBYDAY.EVC and transfer");
  WriteAt(18, 15, "all results regarding stock being sold to the");
  WriteAt(33, 17, "file SOLD.EVC.");
}

void ShutDown() {
  FinishScreen();
  PressAnyKeyBlue();
  EndTextScreen();
  PressAnyKeyBlue();
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  ShowCursor();
  // Comes after the clearing, so that a write-protection notice stays on the final screen.
  WriteBackShopData();
  // Once caught further up, the exception unwinds through RunPointOfSale, which destroys its lock
  // object.
  throw ProgramExit{0};
}

void RunPointOfSale() {
  // Kept in a local for the whole run, so the lock lasts through sales, takings and the
  // write-back.
  const ShopLock lock = LockShopOrStop("virmo");
  HideCursor();
  TitleScreen();
  OpenShopDataForReading();
  if (ShopDataOpen == 1) LoadShopDataOrNoteFault();
  PressAnyKeyBlack();
  OpenJournal();
  OpenPriceList();
  CalibratePauses();
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  // Both texts are made before FilesCheckScreen, which writes the date and time line.
  MakeDateText();
  MakeTimeText();
  FilesCheckScreen();
  PressAnyKeyBlue();

  OpenCom1();
  OpenCom2();
  OpenPrinter();
  PortTestScreen();
  PressAnyKeyBlue();
  if (PrinterPresent == 1) {
    PrinterTestScreen();
    PressAnyKeyBlue();
  }

  // Written while the journal is still open from the file check. Both files are then closed,
  // because each sale starts with its open flags at 0 and reopens them at the code prompt.
  WriteDayStartLine();
  ClosePriceList();
  CloseJournal();
  // The rate is a factor: 1.1 turns tax on, exactly 1.0 leaves it off. It is set before the first
  // sale because item lines, totals and refunds all branch on it.
  TaxActive = TaxRate > 1.0L ? 1 : 0;

  RunSalesLoop();
  TakingsScreen();
  ShutDown();
}

}  // namespace pos
