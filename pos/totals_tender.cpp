/*
 * Closes a sale: writes the totals with tax and five-cent rounding, then takes payments until the
 * amount received covers the total. The steps share SaleRecord, AnswerKey and EnteredAmount: one
 * step reads the payment type, the next the amount, and only an accepted amount is added to the
 * record. WriteTotalsBlock must run before the payment loop, because it turns SaleTotal into the
 * rounded amount to pay that the later checks compare against.
 */
#include "pos/totals_tender.h"

#include <string>

#include "common/data/money.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"

namespace pos {
namespace {

using namespace colour;

// Rows of the totals block continue below the last sale line.
void WriteBlockRow(int column, const std::string& text) {
  // The row moves on before writing, so SaleListRow always names the last row used and the block
  // needs no row numbers of its own.
  ++SaleListRow;
  GotoXY(column, SaleListRow);
  Write(text);
}

void WriteAmountRow(const char* label, Money amount) {
  WriteBlockRow(23, std::string(label) + PadLeft(TheShopData.CurrencySign, 5) + MoneyText(amount, 10));
}

void WriteTotalsBlock() {
  SaleRecordFields& sale = SaleRecord;
  SetWindow(3, 14, 77, 24, kGreen, kBlack);
  if (TaxActive == 1) {
    WriteBlockRow(3, std::string(72, cp437::kSingleHorizontal));
    WriteAmountRow("TOTAL           = ", sale.SaleTotal);
    // Tax is worked out on the total before rounding; only the sum of both is rounded below.
    CurrentTax = SaleTaxOf(sale.SaleTotal, TaxRate, &sale.TaxScratch);
    WriteAmountRow("TAX IS          = ", CurrentTax);
    sale.SaleTotalWithTax = sale.SaleTotal + CurrentTax;
    // Added to what SaleTax already holds; TotalsAndTender does not clear this field.
    sale.SaleTax = sale.SaleTax + CurrentTax;
    WriteAmountRow("TOTAL and TAX   = ", sale.SaleTotalWithTax);
    const FiveCentResult r = RoundToFiveCents(sale.SaleTotalWithTax, RoundingKind::kSale, true);
    // From here on SaleTotal includes tax and rounding, while SaleTotalWithTax keeps the unrounded
    // sum.
    sale.SaleTotal = r.rounded;
    sale.SaleRounding = r.adjustment;
  } else {
    WriteBlockRow(7, std::string(63, cp437::kSingleHorizontal));
    WriteAmountRow("TOTAL           = ", sale.SaleTotal);
    const FiveCentResult r = RoundToFiveCents(sale.SaleTotal, RoundingKind::kSale, false);
    sale.SaleTotal = r.rounded;
    sale.SaleRounding = r.adjustment;
  }
  WriteAmountRow("ROUNDING        = ", sale.SaleRounding);
  WriteAmountRow("TOTAL           = ", sale.SaleTotal);
  SetWindow(62, 3, 72, 3, kGrey, kBlack);
  Write(MoneyText(sale.SaleTotal, 10));
}

// Only C, Q or T (either case) choose a payment; anything else, Esc too, is refused.
void ChoosePaymentType() {
  OpenInputBox(71, 5, 1, {kCyan});
  for (;;) {
    AnswerKey = UpperCase(ReadKeyCode());
    if (AnswerKey == 'C' || AnswerKey == 'Q' || AnswerKey == 'T') break;
    Beep();
  }
  // Also wipes the refusal message that ChequeOrCardAccepted may have left on this row.
  ClearBox(9, 7, 35, {kGrey});
  SetWindow(71, 5, 72, 5, kGrey, kBlack);
  Write(std::string(1, static_cast<char>(AnswerKey)));
}

// Reads one amount of the chosen type; false when the entry was given up.
bool ReadPayment(bool cash) {
  for (;;) {
    OpenInputBox(62, 7, 10, {kCyan}, {kBlue});
    ReadAmount();
    // TakePayment sets a window of its own only for cash, so a cheque or card amount is written
    // wherever this call leaves the output.
    if (!cash) OpenInputBox(62, 7, 10, {kGrey}, {kBlue, kBlue});
    // Esc is tested before the entry error, so giving up a faulty entry leads back to the choice
    // of payment type instead of asking again.
    if (EscapeFlag == 1) return false;
    if (EntryError == 0) return true;
  }
}

// Cheques and cards together may never exceed the amount to pay, so any change is cash.
bool ChequeOrCardAccepted() {
  const SaleRecordFields& sale = SaleRecord;
  // With 20.00 to pay and a cheque of 15.00 taken, a card amount of 6.00 is refused and 5.00
  // passes. Cash already received is not counted.
  if (CompareInCents(sale.SaleCheque + sale.SaleCredit + EnteredAmount, sale.SaleTotal) > 0) {
    SetWindow(9, 7, 36, 7, kGrey, kRed);
    Write("Payment is exceeding total");
    Beep();
    PauseMs(LongPause);
    return false;
  }
  return true;
}

// Amounts are added, not set, so a sale can be split over several payments. The default branch is
// T, the only other key ChoosePaymentType lets through.
void TakePayment() {
  SaleRecordFields& sale = SaleRecord;
  switch (AnswerKey) {
    case 'C':
      sale.SaleCash = sale.SaleCash + EnteredAmount;
      ClearBox(62, 7, 72, {kBlue, kBlue});
      SetWindow(62, 7, 72, 7, kGrey, kBlack);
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
  ClearBox(62, 9, 72, {kBlue});
  SetWindow(62, 9, 72, 9, kGrey, kBlack);
  Write(MoneyText(sale.SaleReceived, 10));
}

// True when the sum received reaches the amount to pay, in cents; otherwise shows what is
// missing.
bool SalePaid() {
  SaleRecordFields& sale = SaleRecord;
  const int against_total = CompareInCents(sale.SaleReceived, sale.SaleTotal);
  // An exact payment leaves SaleChange at the zero set by TotalsAndTender.
  if (against_total == 0) return true;
  if (against_total > 0) {
    sale.SaleChange = sale.SaleReceived - sale.SaleTotal;
    SetWindow(62, 11, 72, 11, kGrey, kBlack);
    Write(MoneyText(sale.SaleChange, 10));
    return true;
  }
  // Negative by design of the subtraction: 15.00 received for 20.00 gives -5.00.
  sale.SaleShort = sale.SaleReceived - sale.SaleTotal;
  SetWindow(9, 11, 28, 11, kBlue, kWhite);
  Write("   S H O R T   >   ");
  SetWindow(27, 11, 36, 11, kGrey, kRed);
  Write(MoneyText(sale.SaleShort, 9));
  Beep();
  PauseMs(MediumPause);
  return false;
}

// Uses the same row and columns as the short notice in SalePaid, so it replaces one left by an
// earlier part payment.
void ShowPaid() {
  SetWindow(9, 11, 28, 11, kBlue, kYellow);
  Write("  This Sale is    ");
  ClearBox(27, 11, 36, {kBlue});
  SetWindow(27, 11, 36, 11, kGreen, kWhite);
  Write("*  O K  *");
}

}  // namespace

// The loop ends only when the sale is paid: Esc during an amount, or a refused cheque or card,
// returns to the choice of type with the payments so far kept.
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
  // Copied before the change comes off: 20.00 cash for a 17.50 sale leaves CashTendered at 20.00
  // and SaleCash at 17.50.
  sale.CashTendered = sale.SaleCash;
  sale.SaleCash = sale.SaleCash - sale.SaleChange;
  SaleHasLines = 0;
}

}  // namespace pos
