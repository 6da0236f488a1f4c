#include "pos/petty_cash_screen.h"

#include <string>

#include "common/data/journal.h"
#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/colours.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "pos/receipt.h"
#include "pos/restore_sale_screen.h"

namespace pos {
namespace {

using namespace colour;

void DrawPettyCashScreen() {
  SaleRecord.SaleCash = 0;
  SaleRecord.SaleCheque = 0;
  SaleRecord.SaleCredit = 0;
  SaleRecord.SaleChange = 0;
  NoteServedBy();  // the receipt names the sales person, the journal gets the marker
  SalesPersonKey = '$';
  SetWindow(3, 2, 78, 12, kBlue, kWhite);
  ClearWindow();
  DrawShadowedBox({.x1 = 26, .y1 = 2, .x2 = 56, .y2 = 4, .background = kGreen, .foreground = kBlack,
                   .title = "      PETTY CASH SCREEN      "});
  SetWindow(1, 1, 80, 12, kBlue, kWhite);
  WriteAt(12, 6, "Descryption of Expence");
  WriteAt(16, 8, "The sum of Expence");
  WriteAt(11, 10, "Is this correct?  Y/N ");
  WriteAt(39, 10, "Another Expence   Y/N ");
}

enum class Step { kEmptyBoxes, kDescription, kAmount, kConfirm };

// Runs the fields of one expense until it is confirmed with Y. Esc in the description or
// the amount starts the expense again; N at the confirmation drops it without a trace.
void EnterExpense() {
  Step step = Step::kEmptyBoxes;
  for (;;) {
    switch (step) {
      case Step::kEmptyBoxes:
        ClearBox(39, 8, 48, {kGrey});
        OpenInputBox(33, 10, 1, {kGrey});
        OpenInputBox(61, 10, 1, {kGrey});
        step = Step::kDescription;
        break;
      case Step::kDescription:
        ClearBox(39, 6, 64, {kCyan});
        ReadDescription();
        if (EscapeFlag == 1) {
          step = Step::kEmptyBoxes;
          break;
        }
        ClearBox(39, 6, 65, {kBlue});
        SetWindow(39, 6, 65, 6, kGrey, kBlack);
        CurrentArticle.ArticleDescription = (CurrentArticle.ArticleDescription + " ").substr(0, 27);
        Write(CurrentArticle.ArticleDescription);
        step = Step::kAmount;
        break;
      case Step::kAmount:
        OpenInputBox(39, 8, 10, {kCyan}, {kBlue});
        ReadAmount();
        if (EscapeFlag == 1) {
          step = Step::kEmptyBoxes;
          break;
        }
        if (EntryError != 0) break;  // the amount is asked again
        ClearBox(39, 8, 49, {kBlue});
        SetWindow(39, 8, 49, 8, kGrey, kBlack);
        Write(MoneyText(EnteredAmount, 10));
        LineAmount = EnteredAmount;
        LineAmount = LineAmount - 2 * LineAmount;
        step = Step::kConfirm;
        break;
      case Step::kConfirm:
        OpenInputBox(33, 10, 1, {kRed, kWhite});
        AskYesNo();
        ClearBox(33, 10, 34, {kBlue});
        SetWindow(33, 10, 34, 10, kGrey, kBlack);
        if (EscapeFlag == 1) {
          step = Step::kAmount;
          break;
        }
        Write(std::string(1, static_cast<char>(AnswerKey)));
        if (AnswerKey == 'Y') return;
        step = Step::kEmptyBoxes;
        break;
    }
  }
}

std::string Sign(int width) { return PadLeft(TheShopData.CurrencySign, width); }

// From the sixth expense on, the list scrolls so that the newest is always on row 6.
void ListExpense() {
  SetWindow(3, 14, 78, 24, kGreen, kBlack);
  ++SaleListRow;
  if (SaleListRow >= 7) {
    GotoXY(1, SaleListRow);
    for (int i = 0; i < 5; ++i) WriteLineEnd();
    SaleListRow = 6;
  }
  WriteAt(11, SaleListRow,
          PadLeft(CurrentArticle.ArticleDescription, 33) + Sign(3) + MoneyText(LineAmount, 11));
}

// The journal keeps the command word in place of a code and no description; the prices
// are those of the current article, the unit-price field repeating the sales price. An
// expense counts no stock: its quantity is 0, whatever a line refused before it left.
void JournalExpense() {
  ItemLineValues line;
  line.kind = '$';
  line.code = EnteredCode;
  line.quantity = 0;
  line.wholesale = CurrentArticle.WholesalePrice;
  line.sales = CurrentArticle.SalesPrice;
  line.unit = CurrentArticle.SalesPrice;
  line.amount = LineAmount;
  line.hour = Hour;
  line.minute_text = MinuteText;
  WriteJournalItemLine(line);
}

void RecordExpense() {
  ListExpense();
  JournalExpense();
  if (PrinterPresent == 1) {
    PrintLine(PadLeft(EnteredCode, 7) + PadLeft(CurrentArticle.ArticleDescription, 30) + Sign(6) +
              MoneyText(LineAmount, 12));
  }
  SaleRecord.SalePettyCash = SaleRecord.SalePettyCash + LineAmount;
}

// Esc is no answer here: the entry has to be either continued or finished.
bool AnotherExpense() {
  for (;;) {
    OpenInputBox(61, 10, 1, {kCyan});
    AskYesNo();
    if (EscapeFlag == 0) return AnswerKey == 'Y';
  }
}

void ShowExpenseTotal() {
  SetWindow(3, 14, 78, 24, kGreen, kRed);
  PettyDone = 1;
  SaleRecord.SaleReceived = SaleRecord.SalePettyCash;
  ++SaleListRow;
  GotoXY(18, SaleListRow);
  WriteRepeated(cp437::kSingleHorizontal, 40);
  ++SaleListRow;
  WriteAt(18, SaleListRow, "TOTAL EXPENCE           = " + Sign(3) + MoneyText(SaleRecord.SaleReceived, 11));
}

}  // namespace

void PettyCashScreen() {
  DrawPettyCashScreen();
  do {
    EnterExpense();
    RecordExpense();
  } while (AnotherExpense());
  ShowExpenseTotal();
  RestoreSaleScreen();
  EscapeFlag = 0;
}

}  // namespace pos
