#include "sales_loop.h"

#include <string>

#include "entry_fields.h"
#include "idle_screen.h"
#include "journal.h"
#include "journal_lines.h"
#include "money.h"
#include "new_articles_screen.h"
#include "petty_cash_screen.h"
#include "platform/platform.h"
#include "pos_state.h"
#include "ports.h"
#include "price_list.h"
#include "receipt.h"
#include "return_screen.h"
#include "sale_screen.h"
#include "screen_kit.h"
#include "shop_data.h"
#include "stop_reason.h"
#include "totals_tender.h"

namespace {

// Where the code prompt goes next after one code has been handled.
enum class AfterCode {
  kNextCode,   // the same sale asks for the next code
  kRestart,    // the sale starts again from the sales-person key
  kCloseSale,  // the entry is complete and is closed
};

void StartNewSale() {
  NewArticleAdded = 0;
  DrawSaleScreen();
  WaitForSalesPerson();
  SaleHasLines = 0;
  if (PrinterPresent == 1) PrintReceiptHead();
  CurrentArticle.WholesalePrice = 0;
  CurrentArticle.SalesPrice = 0;
  LineUnitPrice = 0;
  LineQuantity = 0;
  SaleRecord.SaleRounding = 0;
  SaleRecord.SaleTotalWithTax = 0;
  SaleRecord.SaleTax = 0;
  SaleRecord.SaleTotal = 0;
  LineAmount = 0;
  SaleRecord.SalePettyCash = 0;
  SaleListRow = 1;
}

// The files are reopened before every code prompt; without the journal nothing of the
// sale could be recorded, so the program stops rather than sell unrecorded.
void PrepareCodePrompt() {
  EscapeFlag = 0;
  CurrentTax = 0;
  if (PriceListOpen == 0) OpenPriceList();
  if (JournalOpen == 0) OpenJournal();
  SetWindow(3, 2, 78, 12, 1, 15);
  if (JournalOpen == 0) {
    Write("Writefile  NOT  open! Program stopped.");
    WriteLineEnd();
    ShowCursor();
    StopProgram(OpenStopReason(kJournalFileName));
  }
}

void ReadCodeAtPrompt() {
  SetWindow(9, 7, 38, 7, 15, 0);
  WriteRepeated(' ', 27);
  SetWindow(35, 9, 36, 9, 15, 0);
  Write(" ");
  SetWindow(30, 5, 36, 5, 1, 1);
  ClearWindow();
  SetWindow(30, 5, 36, 5, 3, 0);
  WriteRepeated(' ', 6);
  GotoXY(1, 1);
  ReadCode();
  SetWindow(30, 5, 36, 5, 15, 0);
  Write(EnteredCode);
}

void ShowRefusal(const char* text) {
  SetWindow(9, 7, 38, 7, 15, 4);
  Write(text);
  Beep();
  PauseMs(LongPause);
}

void CloseArticleLookup() {
  ClosePriceList();
  PriceListOpen = 0;
}

void ShowDescriptionAndAsk() {
  SetWindow(9, 7, 38, 7, 15, 0);
  Write(CurrentArticle.ArticleDescription);
  SetWindow(35, 9, 36, 9, 3, 0);
  Write(" ");
  GotoXY(1, 1);
  AskYesNo();
  SetWindow(35, 9, 36, 9, 15, 0);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

void AskQuantity() {
  SetWindow(33, 11, 36, 11, 4, 15);
  WriteRepeated(' ', 3);
  GotoXY(1, 1);
  EnterItemLine();
  SetWindow(33, 11, 36, 11, 1, 1);
  ClearWindow();
  SetWindow(33, 11, 36, 11, 15, 0);
  WriteRepeated(' ', 3);
  GotoXY(1, 1);
}

void AcceptLine() {
  Write(IntText(LineQuantity, 3));
  WriteItemLine();
  if (PrinterPresent == 1) PrintReceiptLine();
  SaleRecord.SaleTotal = SaleRecord.SaleTotal + LineAmount;
  CloseArticleLookup();
}

// The article found in the price list: confirmed with Y, given a quantity and listed.
// Esc at the quantity asks the question again with the price list still at the line.
void SellFoundArticle() {
  for (;;) {
    ShowDescriptionAndAsk();
    if (EscapeFlag == 1) {
      CloseArticleLookup();
      return;
    }
    CurrentTax = UnitTax(CurrentArticle.SalesPrice);
    if (AnswerKey == 'N') {
      CloseArticleLookup();
      return;
    }
    AskQuantity();
    if (EscapeFlag == 0) {
      AcceptLine();
      return;
    }
  }
}

// The article entered on the new-articles screen: Y sells it, N drops it; Esc at the
// quantity opens that screen again, empty.
void SellNewArticle() {
  for (;;) {
    NewArticlesScreen();
    CurrentTax = UnitTax(CurrentArticle.SalesPrice);
    if (AnswerKey == 'N') {
      CloseArticleLookup();
      return;
    }
    AskQuantity();
    if (EscapeFlag == 0) {
      AcceptLine();
      return;
    }
  }
}

// One code typed at the prompt, with everything it leads to.
AfterCode HandleCode() {
  if (EscapeFlag == 1) return SaleHasLines == 0 ? AfterCode::kRestart : AfterCode::kNextCode;

  // Petty cash is an entry of its own and cannot share a receipt with sold lines.
  PettyDone = 0;
  if (EnteredCode == "PETTY " && SaleHasLines == 1) {
    ShowRefusal("Can`t mix PETTY and SALES");
    return AfterCode::kNextCode;
  }
  if (EnteredCode == "PETTY ") PettyCashScreen();
  if (EscapeFlag == 1) return AfterCode::kNextCode;
  if (PettyDone == 1) return AfterCode::kCloseSale;

  // A one-off article not in the price list, sold like a found one.
  NewArticleAdded = 0;
  if (EnteredCode == "NEW   ") {
    SellNewArticle();
    return AfterCode::kNextCode;
  }

  // A return is an entry of its own and cannot share a receipt with sold lines.
  ReturnDone = 0;
  if (EnteredCode == "RETURN" && SaleHasLines == 1) {
    ShowRefusal("Can`t mix RETURN & SALES");
    return AfterCode::kNextCode;
  }
  if (EnteredCode == "RETURN") ReturnScreen();
  if (EscapeFlag == 1) return AfterCode::kNextCode;
  if (ReturnDone == 1) return AfterCode::kCloseSale;

  if (EnteredCode == "F     " || EnteredCode == "FFFFFF") {
    TotalsAndTender();
    return AfterCode::kCloseSale;
  }
  if (SaleHasLines == 0 && EnteredCode == "DRAWER") {
    SaleRecord.SaleCash = 0;
    SaleRecord.SaleCheque = 0;
    SaleRecord.SaleCredit = 0;
    SaleRecord.SaleTotal = 0;
    SaleRecord.SaleReceived = 0;
    SaleRecord.SaleChange = 0;
    return AfterCode::kCloseSale;
  }

  if (FindArticle()) SellFoundArticle();
  return AfterCode::kNextCode;
}

void AddSaleToDay() {
  DayTotals.DayCash = DayTotals.DayCash + SaleRecord.SaleCash;
  DayTotals.DayCheque = DayTotals.DayCheque + SaleRecord.SaleCheque;
  DayTotals.DayCredit = DayTotals.DayCredit + SaleRecord.SaleCredit;
  DayTotals.DayTax = DayTotals.DayTax + SaleRecord.SaleTax;
  DayTotals.DayRounding = DayTotals.DayRounding + SaleRecord.SaleRounding;
  DayTotals.DayPettyCash = DayTotals.DayPettyCash + SaleRecord.SalePettyCash;
  DayTotals.DayTotal = DayTotals.DayTotal + SaleRecord.SaleTotal;
}

void CloseSale() {
  MakeTimeText();
  SetWindow(1, 1, 80, 25, 1, 15);
  HideCursor();
  WriteDateTimeLine();
  ShowCursor();
  WriteTotalLine();
  // On disk before the drawer opens and the receipt shows the totals: a total given to
  // the customer is never one that a power cut could take back.
  CloseJournal();
  JournalOpen = 0;
  OpenCashDrawer();
  if (PrinterPresent == 1) PrintReceiptTotals();
  AddSaleToDay();
  ClosePriceList();
  PriceListOpen = 0;
}

// One entry from the sales-person key to its close.
void RunOneSale() {
  PriceListOpen = 0;
  JournalOpen = 0;
  ReturnDone = 0;
  StartNewSale();
  for (;;) {
    PrepareCodePrompt();
    ReadCodeAtPrompt();
    switch (HandleCode()) {
      case AfterCode::kNextCode:
        break;
      case AfterCode::kRestart:
        StartNewSale();
        break;
      case AfterCode::kCloseSale:
        CloseSale();
        return;
    }
  }
}

// The prompt between sales; true when the day is to be closed.
bool DayEndTyped() {
  SetWindow(13, 13, 78, 13, 0, 14);
  Write("Press <\xC4\xD9 for next sale or type DAYEND to close for TODAY");
  SetWindow(9, 5, 29, 5, 1, 14);
  ClearWindow();
  Write("Type DAYEND or <\xC4\xD9 ");
  SetWindow(30, 5, 36, 5, 3, 1);
  WriteRepeated(' ', 6);
  GotoXY(1, 1);
  ReadCode();
  return EnteredCode == "DAYEND";
}

}  // namespace

void RunSalesLoop() {
  DayTotals = DayTotalsFields{};
  ShowCursor();
  for (;;) {
    RunOneSale();
    if (DayEndTyped()) return;
    IdleScreen();
  }
}
