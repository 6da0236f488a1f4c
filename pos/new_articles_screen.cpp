#include "pos/new_articles_screen.h"

#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/kit/colours.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "pos/pos_state.h"
#include "pos/sale_screen.h"

namespace pos {
namespace {

using namespace colour;

void DrawNewArticlesScreen() {
  SetWindow(3, 2, 78, 12, kBlue, kWhite);
  ClearWindow();
  DrawShadowedBox({.x1 = 26, .y1 = 2, .x2 = 54, .y2 = 4, .background = kGreen, .foreground = kWhite,
                   .title = "    NEW ARTICLES SCREEN    "});
  SetWindow(1, 1, 80, 12, kBlue, kWhite);
  WriteAt(13, 6, "Article descryption >");
  WriteAt(13, 8, "Code No  >");
  WriteAt(40, 8, "Whsale price >");
  WriteAt(13, 10, "Is this correct >");
  WriteAt(40, 10, "Sales price >");
  OpenInputBox(28, 8, 6, {kGrey});
  OpenInputBox(55, 10, 10, {kGrey});
  OpenInputBox(55, 8, 10, {kGrey});
  OpenInputBox(33, 10, 1, {kGrey});
}

// One price field, (55, row)-(65, row), shown as typed with two decimals. False when
// the entry was given up.
bool ReadNewPrice(int row, Money& price) {
  for (;;) {
    OpenInputBox(55, row, 10, {kCyan});
    ReadAmount();
    OpenInputBox(55, row, 10, {kGrey}, {kBlue});
    if (EscapeFlag == 1) return false;
    if (EntryError != 0) continue;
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
        OpenInputBox(40, 6, 25, {kCyan});
        ReadDescription();
        if (EscapeFlag == 1) break;
        ClearBox(40, 6, 65, {kBlue});
        SetWindow(40, 6, 65, 6, kGrey, kBlack);
        Write(CurrentArticle.ArticleDescription);
        CurrentArticle.ArticleDescription = " " + CurrentArticle.ArticleDescription + " ";
        step = Step::kCode;
        break;
      case Step::kCode:
        OpenInputBox(28, 8, 6, {kCyan});
        ReadCode();
        ClearBox(28, 8, 34, {kBlue});
        SetWindow(28, 8, 34, 8, kGrey, kBlack);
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
        OpenInputBox(33, 10, 1, {kCyan});
        AskYesNo();
        ClearBox(33, 10, 34, {kBlue});
        SetWindow(33, 10, 34, 10, kGrey, kBlack);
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
  SetWindow(30, 5, 36, 5, kGrey, kBlack);
  Write(EnteredCode);
  SetWindow(9, 7, 38, 7, kGrey, kBlack);
  Write(CurrentArticle.ArticleDescription);
  SetWindow(35, 9, 36, 9, kGrey, kBlack);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

}  // namespace

void NewArticlesScreen() {
  DrawNewArticlesScreen();
  EnterNewArticle();
  HandBackToSale();
  EscapeFlag = 0;
}

}  // namespace pos
