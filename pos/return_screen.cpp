/*
 * Runs a return as an entry of its own: articles are typed field by field, listed, journalled and
 * printed, then the sum is taxed, rounded and paid back. Prices are negated as soon as they are
 * read, so line amounts, total and payment come out negative and lower the day's totals when the
 * sales loop adds them. The steps hand their values on through CurrentArticle, SaleRecord and the
 * Line globals. SaleTotal, SaleTax and SaleListRow are not reset here: they rely on StartNewSale,
 * and on RETURN being refused once the sale has lines.
 */
#include "pos/return_screen.h"

#include <cstdint>
#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/colours.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "pos/journal_lines.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "pos/receipt.h"

namespace pos {
namespace {

using namespace colour;

struct Label {
  int column, row;
  const char* text;
};

// Whole-screen positions, valid because DrawReturnScreen selects the full 80 by 25 window before
// writing them.
constexpr Label kLabels[] = {
    {13, 5, "The item descryption  >"}, {11, 7, "Item Code  >"},
    {43, 7, "Whsale Price  >"},         {11, 9, "Is this correct Y/N  >"},
    {43, 9, "Sales  Price  >"},         {11, 11, "How many item`s ?  >"},
    {43, 11, "Any other Returns Y/N >"},
};

void DrawReturnScreen() {
  SetWindow(3, 2, 78, 12, kBlue, kBlack);
  ClearWindow();
  DrawShadowedBox({.x1 = 28, .y1 = 1, .x2 = 52, .y2 = 3, .background = kGreen, .foreground = kWhite,
                   .title = "     RETURN SCREEN     "});
  SetWindow(1, 1, 80, 25, kBlue, kWhite);
  NoteServedBy();  // the receipt names the sales person, the journal gets the marker
  SalesPersonKey = '@';
  // PayRefund fills just one of the three payment fields. The others must be zero, or amounts left
  // from the sale before would be added to the day's totals again.
  SaleRecord.SaleCredit = 0;
  SaleRecord.SaleCheque = 0;
  SaleRecord.SaleCash = 0;
  SaleRecord.SaleChange = 0;
  LineAmount = 0;
  SaleRecord.SaleReceived = 0;
  for (const Label& label : kLabels) WriteAt(label.column, label.row, label.text);
}

// The order of the fields on the way forward. kEmptyBoxes is no field: it greys the boxes at the
// start and after an N, then moves on to the description.
enum class Step { kEmptyBoxes, kDescription, kCode, kWholesale, kSales, kConfirm, kQuantity };

// One price field of the return, (60, row)-(70, row). The typed price is shown, then
// held negated. False when the entry was given up.
bool ReadReturnPrice(int row, Money& price) {
  for (;;) {
    OpenInputBox(60, row, 10, {kCyan}, {kBlue});
    ReadAmount();
    // Tested before EntryError, so Esc leaves the field whatever the entry check says; price then
    // keeps its former value.
    if (EscapeFlag == 1) {
      ClearBox(60, row, 70, {kBlue});
      ClearBox(60, row, 69, {kGrey});
      return false;
    }
    // A faulty amount opens the box afresh; price is assigned only from an accepted one.
    if (EntryError != 0) continue;
    price = EnteredAmount;
    ClearBox(60, row, 70, {kBlue});
    SetWindow(60, row, 70, row, kGrey, kBlack);
    Write(MoneyText(price, 10));
    // 12.50 becomes 12.50 - 25.00 = -12.50, and zero stays zero. The screen keeps the price as
    // typed because it was written before this step.
    price = price - 2 * price;
    return true;
  }
}

// Runs the fields of one returned article until its quantity is given. Esc steps back
// one field; the description has nothing before it and is asked again; N at the
// confirmation drops the article as if it had never been typed.
void EnterReturnedArticle() {
  Step step = Step::kEmptyBoxes;
  for (;;) {
    switch (step) {
      case Step::kEmptyBoxes:
        ClearBox(30, 7, 35, {kGrey});
        ClearBox(33, 11, 35, {kGrey});
        ClearBox(35, 9, 35, {kGrey});
        ClearBox(60, 7, 69, {kGrey});
        ClearBox(60, 9, 69, {kGrey});
        step = Step::kDescription;
        break;
      case Step::kDescription:
        ClearBox(69, 11, 69, {kGrey});
        OpenInputBox(43, 5, 25, {kCyan}, {kBlue});
        ReadDescription();
        // Leaves only the switch; step is unchanged, so the loop asks for the description again.
        if (EscapeFlag == 1) break;
        SetWindow(43, 5, 68, 5, kGrey, kBlack);
        Write(CurrentArticle.ArticleDescription);
        CurrentArticle.ArticleDescription = (" " + CurrentArticle.ArticleDescription).substr(0, 27);
        step = Step::kCode;
        break;
      case Step::kCode:
        OpenInputBox(30, 7, 6, {kCyan}, {kBlue});
        ReadCode();
        // The code is shown before Esc is looked at, which is why the Esc branch has to grey the
        // box again.
        SetWindow(30, 7, 36, 7, kGrey, kBlack);
        Write(EnteredCode);
        if (EscapeFlag == 1) {
          ClearBox(30, 7, 35, {kGrey});
          step = Step::kDescription;
        } else {
          step = Step::kWholesale;
        }
        break;
      case Step::kWholesale:
        step = ReadReturnPrice(7, CurrentArticle.WholesalePrice) ? Step::kSales : Step::kCode;
        break;
      case Step::kSales:
        step = ReadReturnPrice(9, CurrentArticle.SalesPrice) ? Step::kConfirm : Step::kWholesale;
        break;
      case Step::kConfirm:
        OpenInputBox(35, 9, 1, {kCyan}, {kBlue});
        AskYesNo();
        OpenInputBox(35, 9, 1, {kGrey});
        if (EscapeFlag == 1) {
          step = Step::kSales;
          break;
        }
        Write(std::string(1, static_cast<char>(AnswerKey)));
        step = AnswerKey == 'N' ? Step::kEmptyBoxes : Step::kQuantity;
        break;
      case Step::kQuantity:
        OpenInputBox(33, 11, 3, {kCyan}, {kBlue});
        ReadQuantity();
        // A faulty quantity goes back to the confirmation just as Esc does, unlike a faulty price,
        // which is asked again on the spot.
        if (EscapeFlag == 1 || EntryError != 0) {
          step = Step::kConfirm;
          break;
        }
        // The only way out of the loop, so the caller can count on a confirmed article and an
        // accepted Quantity.
        return;
    }
  }
}

std::string Sign(int width) { return PadLeft(TheShopData.CurrencySign, width); }

// From the third article on, the list scrolls so that the newest is always on row 4.
void ListReturnedArticle() {
  SetWindow(3, 14, 78, 24, kGreen, kBlack);
  ++SaleListRow;
  // The list window has 11 rows and SaleListRow starts at 1, so the first two articles take rows 2
  // and 3. The third starts at row 4, and seven line ends just reach row 11. The fourth starts at
  // row 5, runs one past the end and moves the list up a row. Rows 5 to 11 stay free for the
  // refund block.
  if (SaleListRow > 3) {
    GotoXY(1, SaleListRow);
    for (int i = 0; i < 7; ++i) WriteLineEnd();
    SaleListRow = 4;
  }
  WriteAt(7, SaleListRow,
          CurrentArticle.ArticleDescription + IntText(LineQuantity, 4) + " X " + Sign(2) +
              MoneyText(LineUnitPrice, 11) + " = " + Sign(2) + MoneyText(LineAmount, 12));
}

// The return's line has the sale line's layout; its kind is the '@' set at the opening.
void JournalReturnedArticle() { WriteItemLine(); }

void AcceptReturnedArticle() {
  LineQuantity = Quantity;
  ClearBox(33, 11, 36, {kBlue});
  SetWindow(33, 11, 36, 11, kRed, kWhite);
  Write(IntText(LineQuantity, 3));
  LineUnitPrice = CurrentArticle.SalesPrice;
  // Uses the quantity while it is still positive: -12.50 * 2 = -25.00. After the negation below,
  // the product would be +25.00 and the return would raise the total.
  LineAmount = LineUnitPrice * LineQuantity;
  SaleRecord.SaleTotal = SaleRecord.SaleTotal + LineAmount;
  // The journal carries the quantity negated, so that the office counts it back.
  LineQuantity = static_cast<std::int16_t>(LineQuantity - 2 * LineQuantity);
  ListReturnedArticle();
  JournalReturnedArticle();
  if (PrinterPresent == 1) {
    // Four columns for the quantity leave room for the minus sign in front of three digits.
    PrintLine(PadLeft(CurrentArticle.ArticleDescription, 25) + IntText(LineQuantity, 4) + " x " +
              MoneyText(LineUnitPrice, 11) + MoneyText(LineAmount, 11));
  }
}

// Esc is no answer here: the return has to be either continued or refunded.
bool AnotherReturn() {
  for (;;) {
    OpenInputBox(69, 11, 1, {kCyan});
    AnswerKey = ' ';
    AskYesNo();
    // N, or any answer other than Y, ends the list and leads to the refund.
    if (EscapeFlag == 0) return AnswerKey == 'Y';
    Beep();
  }
}

// Steps down before writing, so SaleListRow names the last row used. The caller must have selected
// the list window.
void WriteRefundRow(int column, const std::string& text) {
  ++SaleListRow;
  WriteAt(column, SaleListRow, text);
}

void WriteRefundAmountRow(const char* label, Money amount) {
  WriteRefundRow(23, std::string(label) + Sign(2) + MoneyText(amount, 11));
}

void WriteRefundTotals() {
  SaleRecordFields& sale = SaleRecord;
  SetWindow(3, 14, 78, 24, kGreen, kBlack);
  WriteRefundRow(7, std::string(63, cp437::kSingleHorizontal));
  WriteRefundAmountRow("RETURN TOTAL    = ", sale.SaleTotal);
  if (TaxActive == 1) {
    // CurrentTax is also what the receipt's TAX column prints at the close.
    CurrentTax = SaleTaxOf(sale.SaleTotal, TaxRate, &sale.TaxScratch);
    WriteRefundAmountRow("TAX             = ", CurrentTax);
    sale.SaleTotal = sale.SaleTotal + CurrentTax;
    sale.SaleTax = sale.SaleTax + CurrentTax;
    WriteRefundAmountRow("TOTAL and TAX   = ", sale.SaleTotal);
  }
  // Rounding comes last, on the total with any tax included. The rounded sum replaces SaleTotal
  // and is what PayRefund pays, while the adjustment is kept apart for the day's rounding total.
  const FiveCentResult rounding = RoundToFiveCents(sale.SaleTotal, RoundingKind::kRefund);
  sale.SaleTotal = rounding.rounded;
  sale.SaleRounding = rounding.adjustment;
  WriteRefundAmountRow("ROUNDING        = ", sale.SaleRounding);
  WriteRefundAmountRow("TOTAL           = ", sale.SaleTotal);
}

int ReadRefundKind() {
  SetWindow(1, 1, 80, 12, kBlue, kYellow);
  WriteAt(11, 11, "Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >");
  OpenInputBox(69, 11, 1, {kRed, kWhite});
  // Esc is refused like any other wrong key: once the totals are written, the refund has to be
  // paid in one of the three ways.
  for (;;) {
    AnswerKey = UpperCase(ReadKeyCode());
    Write(std::string(1, static_cast<char>(AnswerKey)));
    // Back to the first cell, so that the next key overwrites this one.
    GotoXY(1, 1);
    if (AnswerKey == 'C' || AnswerKey == 'Q' || AnswerKey == 'T') break;
    Beep();
  }
  SetWindow(69, 11, 70, 11, kGrey, kBlack);
  Write(std::string(1, static_cast<char>(AnswerKey)));
  return AnswerKey;
}

struct RefundKind {
  int key;
  // Points to the SaleRecord field that receives the refund, so one assignment serves all three
  // kinds.
  Money SaleRecordFields::*paid_by;
  const char* text_without_tax;
  const char* text_with_tax;
};

constexpr RefundKind kRefundKinds[] = {
    {'C', &SaleRecordFields::SaleCash, "CASH REFUND     = ", "CASH REFUND incl. TAX   "},
    {'Q', &SaleRecordFields::SaleCheque, "CHEQUE REFUND   = ", "CHEQUE REFUND incl. TAX "},
    {'T', &SaleRecordFields::SaleCredit, "CREDIT REFUND   = ", "CREDIT REFUND incl. TAX "},
};

void PayRefund(int key) {
  // Cash is the fallback for a key not in the table; ReadRefundKind returns only keys that are in
  // it.
  const RefundKind* kind = &kRefundKinds[0];
  for (const RefundKind& k : kRefundKinds) {
    if (k.key == key) kind = &k;
  }
  SaleRecordFields& sale = SaleRecord;
  // The total is negative here, so the day's cash, cheque or credit sum goes down when the sale is
  // added.
  sale.*(kind->paid_by) = sale.SaleTotal;
  SetWindow(3, 14, 78, 24, kGreen, kRed);
  ++SaleListRow;
  const std::string amount = Sign(2) + MoneyText(sale.SaleTotal, 11);
  // With the last article on row 4, the untaxed block puts the refund on row 9 and its underline
  // on row 10. Tax adds two rows, so the refund takes row 11, the last one, and the underline
  // needs a scroll.
  if (TaxActive == 0) {
    WriteAt(23, SaleListRow, kind->text_without_tax + amount);
    WriteRefundRow(23, std::string(31, cp437::kDoubleHorizontal));
  } else {
    // The line end scrolls the list when the refund is on its last row, so the
    // underline always lands below the refund line.
    WriteAt(20, SaleListRow, kind->text_with_tax + amount);
    WriteLineEnd();
    GotoXY(20, WhereY());
    WriteRepeated(cp437::kDoubleHorizontal, 37);
  }
}

}  // namespace

void ReturnScreen() {
  DrawReturnScreen();
  // The body runs before the question is asked, so a refund covers at least one article.
  do {
    EnterReturnedArticle();
    AcceptReturnedArticle();
  } while (AnotherReturn());
  WriteRefundTotals();
  PayRefund(ReadRefundKind());
  // HandleCode looks at EscapeFlag before ReturnDone; a flag left at 1 would send it to the next
  // code instead of closing the return.
  EscapeFlag = 0;
  ReturnDone = 1;
}

}  // namespace pos
