#include "pos/sales_loop.h"

#include <string>

#include "common/data/journal.h"
#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/data/stop_reason.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "pos/article_lookup.h"
#include "pos/idle_screen.h"
#include "pos/journal_lines.h"
#include "pos/new_articles_screen.h"
#include "pos/petty_cash_screen.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "pos/receipt.h"
#include "pos/return_screen.h"
#include "pos/sale_screen.h"
#include "pos/totals_tender.h"

namespace pos {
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
  CheckGivenUpPrinter();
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
  SetWindow(3, 2, 78, 12, colour::kBlue, colour::kWhite);
  if (JournalOpen == 0) {
    Write("Writefile  NOT  open! Program stopped.");
    WriteLineEnd();
    ShowCursor();
    StopProgram(OpenStopReason(kJournalFileName));
  }
}

void ReadCodeAtPrompt() {
  OpenInputBox(9, 7, 27, {colour::kGrey});
  OpenInputBox(35, 9, 1, {colour::kGrey});
  OpenInputBox(30, 5, 6, {colour::kCyan}, {colour::kBlue, colour::kBlue});
  ReadCode();
  SetWindow(30, 5, 36, 5, colour::kGrey, colour::kBlack);
  Write(EnteredCode);
}

void ShowRefusal(const char* text) {
  SetWindow(9, 7, 38, 7, colour::kGrey, colour::kRed);
  Write(text);
  Beep();
  PauseMs(LongPause);
}

void CloseArticleLookup() {
  ClosePriceList();
  PriceListOpen = 0;
}

void ShowDescriptionAndAsk() {
  SetWindow(9, 7, 38, 7, colour::kGrey, colour::kBlack);
  Write(CurrentArticle.ArticleDescription);
  OpenInputBox(35, 9, 1, {colour::kCyan});
  AskYesNo();
  SetWindow(35, 9, 36, 9, colour::kGrey, colour::kBlack);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

void AskQuantity() {
  OpenInputBox(33, 11, 3, {colour::kRed, colour::kWhite});
  EnterItemLine();
  OpenInputBox(33, 11, 3, {colour::kGrey}, {colour::kBlue, colour::kBlue});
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
    CurrentTax = UnitTax(CurrentArticle.SalesPrice, TaxRate);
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
    CurrentTax = UnitTax(CurrentArticle.SalesPrice, TaxRate);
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
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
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
  SetWindow(13, 13, 78, 13, colour::kBlack, colour::kYellow);
  Write(std::string("Press <") + cp437::kEnterArrow + " for next sale or type DAYEND to close for TODAY");
  ClearBox(9, 5, 29, {colour::kBlue, colour::kYellow});
  Write(std::string("Type DAYEND or <") + cp437::kEnterArrow + " ");
  OpenInputBox(30, 5, 6, {colour::kCyan, colour::kBlue});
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

}  // namespace pos
