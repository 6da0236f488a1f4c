#include "pos/new_articles_screen.h"

#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/sale_screen.h"
#include "pos/screen_boxes.h"

namespace {

using namespace colour;

void GreyBox(int x1, int y, int x2, int blanks) {
  SetWindow(x1, y, x2, y, kGrey, 0);
  WriteRepeated(' ', blanks);
}

void DrawNewArticlesScreen() {
  SetWindow(3, 2, 78, 12, kBlue, 15);
  ClearWindow();
  SetWindow(1, 1, 80, 12, kBlue, 15);
  DrawDoubleFrame(26, 2, 54, 4, kGreen, 15);
  WriteAt(27, 3, "    NEW ARTICLES SCREEN    ");
  SetWindow(1, 1, 80, 12, kBlue, 0);
  WriteAt(55, 2, "\xDC");
  WriteAt(55, 3, "\xDB");
  WriteAt(55, 4, "\xDB");
  GotoXY(27, 5);
  WriteRepeated(223, 29);
  SetWindow(1, 1, 80, 12, kBlue, 15);
  WriteAt(13, 6, "Article descryption >");
  WriteAt(13, 8, "Code No  >");
  WriteAt(40, 8, "Whsale price >");
  WriteAt(13, 10, "Is this correct >");
  WriteAt(40, 10, "Sales price >");
  GreyBox(28, 8, 34, 6);
  GreyBox(55, 10, 64, 10);
  GreyBox(55, 8, 64, 10);
  GreyBox(33, 10, 34, 1);
}

// One price field, (55, row)-(65, row), shown as typed with two decimals. False when
// the entry was given up.
bool ReadNewPrice(int row, Money& price) {
  for (;;) {
    SetWindow(55, row, 65, row, kCyan, 0);
    WriteRepeated(' ', 10);
    GotoXY(1, 1);
    ReadAmount();
    ClearArea(55, row, 65, row, kBlue);
    SetWindow(55, row, 65, row, kGrey, 0);
    WriteRepeated(' ', 10);
    if (EscapeFlag == 1) return false;
    if (EntryError != 0) continue;
    GotoXY(1, 1);
    Write(MoneyText(EnteredAmount, 10));
    price = EnteredAmount;
    return true;
  }
}

enum class Step { kDescription, kCode, kWholesale, kSales, kConfirm };

// Runs the fields until the confirmation is answered. Esc steps back one field; the
// description has nothing before it and is asked again.
void EnterNewArticle() {
  Step step = Step::kDescription;
  for (;;) {
    switch (step) {
      case Step::kDescription:
        ClearArea(40, 6, 64, 6, kCyan);
        SetWindow(40, 6, 65, 6, kCyan, 0);
        ReadDescription();
        if (EscapeFlag == 1) break;
        ClearArea(40, 6, 65, 6, kBlue);
        SetWindow(40, 6, 65, 6, kGrey, 0);
        Write(CurrentArticle.ArticleDescription);
        CurrentArticle.ArticleDescription = " " + CurrentArticle.ArticleDescription + " ";
        step = Step::kCode;
        break;
      case Step::kCode:
        SetWindow(28, 8, 34, 8, kCyan, 0);
        WriteRepeated(' ', 6);
        GotoXY(1, 1);
        ReadCode();
        ClearArea(28, 8, 34, 8, kBlue);
        SetWindow(28, 8, 34, 8, kGrey, 0);
        if (EscapeFlag == 1) {
          step = Step::kDescription;
          break;
        }
        // Not looked up: a code that is in the price list is taken as typed.
        Write(EnteredCode);
        step = Step::kWholesale;
        break;
      case Step::kWholesale:
        step = ReadNewPrice(8, CurrentArticle.WholesalePrice) ? Step::kSales : Step::kCode;
        break;
      case Step::kSales:
        step = ReadNewPrice(10, CurrentArticle.SalesPrice) ? Step::kConfirm : Step::kWholesale;
        break;
      case Step::kConfirm:
        SetWindow(33, 10, 34, 10, kCyan, 0);
        Write(" ");
        GotoXY(1, 1);
        AskYesNo();
        ClearArea(33, 10, 34, 10, kBlue);
        SetWindow(33, 10, 34, 10, kGrey, 0);
        if (EscapeFlag == 1) {
          step = Step::kSales;
          break;
        }
        Write(std::string(1, static_cast<char>(AnswerKey)));
        return;
    }
  }
}

// Back to the sale with the lines listed so far kept, and the entry in the sale's boxes.
void HandBackToSale() {
  PauseMs(MediumPause);
  NewArticleAdded = 1;
  DrawSaleScreen();
  SaleHasLines = 1;
  SetWindow(30, 5, 36, 5, kGrey, 0);
  Write(EnteredCode);
  SetWindow(9, 7, 38, 7, kGrey, 0);
  Write(CurrentArticle.ArticleDescription);
  SetWindow(35, 9, 36, 9, kGrey, 0);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

}  // namespace

void NewArticlesScreen() {
  DrawNewArticlesScreen();
  EnterNewArticle();
  HandBackToSale();
  EscapeFlag = 0;
}
