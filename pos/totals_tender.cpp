#include "pos/totals_tender.h"

#include <string>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"

namespace {

// Rows of the totals block continue below the last sale line.
void WriteBlockRow(int column, const std::string& text) {
  ++SaleListRow;
  GotoXY(column, SaleListRow);
  Write(text);
}

void WriteAmountRow(const char* label, Money amount) {
  WriteBlockRow(23, std::string(label) + PadLeft(TheShopData.CurrencySign, 5) + MoneyText(amount, 10));
}

void WriteTotalsBlock() {
  SaleRecordFields& sale = SaleRecord;
  SetWindow(3, 14, 77, 24, 2, 0);
  if (TaxActive == 1) {
    WriteBlockRow(3, std::string(72, '\xC4'));
    WriteAmountRow("TOTAL           = ", sale.SaleTotal);
    CurrentTax = SaleTaxOf(sale.SaleTotal, TaxRate, &sale.TaxScratch);
    WriteAmountRow("TAX IS          = ", CurrentTax);
    sale.SaleTotalWithTax = sale.SaleTotal + CurrentTax;
    sale.SaleTax = sale.SaleTax + CurrentTax;
    WriteAmountRow("TOTAL and TAX   = ", sale.SaleTotalWithTax);
    const FiveCentResult r = RoundToFiveCents(sale.SaleTotalWithTax, RoundingKind::kSale, true);
    sale.SaleTotal = r.rounded;
    sale.SaleRounding = r.adjustment;
  } else {
    WriteBlockRow(7, std::string(63, '\xC4'));
    WriteAmountRow("TOTAL           = ", sale.SaleTotal);
    const FiveCentResult r = RoundToFiveCents(sale.SaleTotal, RoundingKind::kSale, false);
    sale.SaleTotal = r.rounded;
    sale.SaleRounding = r.adjustment;
  }
  WriteAmountRow("ROUNDING        = ", sale.SaleRounding);
  WriteAmountRow("TOTAL           = ", sale.SaleTotal);
  SetWindow(62, 3, 72, 3, 15, 0);
  Write(MoneyText(sale.SaleTotal, 10));
}

void ClearBox(int x1, int y1, int x2, int y2, int background, int foreground) {
  SetWindow(x1, y1, x2, y2, background, foreground);
  ClearWindow();
}

// Only C, Q or T (either case) choose a payment; anything else, Esc too, is refused.
void ChoosePaymentType() {
  SetWindow(71, 5, 72, 5, 3, 0);
  Write(" ");
  GotoXY(1, 1);
  for (;;) {
    AnswerKey = UpperCase(ReadKeyCode());
    if (AnswerKey == 'C' || AnswerKey == 'Q' || AnswerKey == 'T') break;
    Beep();
  }
  ClearBox(9, 7, 35, 7, 15, 0);
  SetWindow(71, 5, 72, 5, 15, 0);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

// Reads one amount of the chosen type; false when the entry was given up.
bool ReadPayment(bool cash) {
  for (;;) {
    ClearBox(62, 7, 72, 7, 1, 0);
    SetWindow(62, 7, 72, 7, 3, 0);
    WriteRepeated(' ', 10);
    GotoXY(1, 1);
    ReadAmount();
    if (!cash) {
      ClearBox(62, 7, 72, 7, 1, 1);
      SetWindow(62, 7, 72, 7, 15, 0);
      WriteRepeated(' ', 10);
      GotoXY(1, 1);
    }
    if (EscapeFlag == 1) return false;
    if (EntryError == 0) return true;
  }
}

// Cheques and cards together may never exceed the amount to pay, so any change is cash.
bool ChequeOrCardAccepted() {
  const SaleRecordFields& sale = SaleRecord;
  if (CompareInCents(sale.SaleCheque + sale.SaleCredit + EnteredAmount, sale.SaleTotal) > 0) {
    SetWindow(9, 7, 36, 7, 15, 4);
    Write("Payment is exceeding total");
    Beep();
    PauseMs(LongPause);
    return false;
  }
  return true;
}

void TakePayment() {
  SaleRecordFields& sale = SaleRecord;
  switch (AnswerKey) {
    case 'C':
      sale.SaleCash = sale.SaleCash + EnteredAmount;
      ClearBox(62, 7, 72, 7, 1, 1);
      SetWindow(62, 7, 72, 7, 15, 0);
      break;
    case 'Q':
      sale.SaleCheque = sale.SaleCheque + EnteredAmount;
      break;
    default:
      sale.SaleCredit = sale.SaleCredit + EnteredAmount;
      break;
  }
  Write(MoneyText(EnteredAmount, 10));
  sale.SaleReceived = sale.SaleReceived + EnteredAmount;
  ClearBox(62, 9, 72, 9, 1, 0);
  SetWindow(62, 9, 72, 9, 15, 0);
  Write(MoneyText(sale.SaleReceived, 10));
}

// True when the sum received reaches the amount to pay, in cents; otherwise shows what is
// missing.
bool SalePaid() {
  SaleRecordFields& sale = SaleRecord;
  const int against_total = CompareInCents(sale.SaleReceived, sale.SaleTotal);
  if (against_total == 0) return true;
  if (against_total > 0) {
    sale.SaleChange = sale.SaleReceived - sale.SaleTotal;
    SetWindow(62, 11, 72, 11, 15, 0);
    Write(MoneyText(sale.SaleChange, 10));
    return true;
  }
  sale.SaleShort = sale.SaleReceived - sale.SaleTotal;
  SetWindow(9, 11, 28, 11, 1, 15);
  Write("   S H O R T   >   ");
  SetWindow(27, 11, 36, 11, 15, 4);
  Write(MoneyText(sale.SaleShort, 9));
  Beep();
  PauseMs(MediumPause);
  return false;
}

void ShowPaid() {
  SetWindow(9, 11, 28, 11, 1, 14);
  Write("  This Sale is    ");
  ClearBox(27, 11, 36, 11, 1, 0);
  SetWindow(27, 11, 36, 11, 2, 15);
  Write("*  O K  *");
}

}  // namespace

void TotalsAndTender() {
  SaleRecordFields& sale = SaleRecord;
  sale.SaleReceived = 0;
  sale.SaleCash = 0;
  sale.SaleCheque = 0;
  sale.SaleCredit = 0;
  sale.SaleShort = 0;
  sale.SaleChange = 0;
  WriteTotalsBlock();
  for (;;) {
    ChoosePaymentType();
    const bool cash = AnswerKey == 'C';
    if (!ReadPayment(cash)) continue;
    if (!cash && !ChequeOrCardAccepted()) continue;
    TakePayment();
    if (SalePaid()) break;
  }
  ShowPaid();
  sale.CashTendered = sale.SaleCash;
  sale.SaleCash = sale.SaleCash - sale.SaleChange;
  SaleHasLines = 0;
}
