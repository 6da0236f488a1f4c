// Every two-part five-cent split of every amount to pay from 10.00 to 50.00, typed into
// the real tender as a cheque and a card: none is refused, none is left short, and each
// pays with no change. The cheque and card limit and the received compare are both on
// this road; the cash road shares the received compare (and the table of split cases).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/data/shop_data.h"
#include "common/kit/number_conversion.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"
#include "pos/totals_tender.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {

std::string CentsText(int cents) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
  return text;
}

struct SweepCounts {
  long splits = 0, refused = 0, short_left = 0, wrong_figures = 0;
};

class TenderSweep : public PosTest {
 protected:
  // The first part paid in kind first, the rest in kind second (C, Q or T).
  SweepCounts Sweep(char first, char second) {
    TheShopData.TaxRate = 0;
    TaxActive = 0;
    SweepCounts counts;
    for (int total = 1000; total <= 5000; total += 5) {
      long double line_sum = 0;
      ConvertRealNumber(CentsText(total), line_sum);
      for (int part = 5; part < total; part += 5) {
        ++counts.splits;
        SaleRecord.SaleTotal = line_sum;
        SaleListRow = 1;
        Type(first + CentsText(part) + "<ret>" + second + CentsText(total - part) + "<ret>");
        if (Run(TotalsAndTender).script_ran_out) {
          // Refused: the second part was not taken. Short: it was, and more is asked.
          ++(MoneyText(SaleRecord.SaleReceived) == CentsText(part) ? counts.refused : counts.short_left);
        } else if (MoneyText(SaleRecord.SaleReceived) != CentsText(total) ||
                   MoneyText(SaleRecord.SaleChange) != "0.00" ||
                   MoneyText(SaleRecord.SaleCheque + SaleRecord.SaleCredit + SaleRecord.SaleCash) != CentsText(total)) {
          ++counts.wrong_figures;
        }
      }
    }
    return counts;
  }
};

TEST_F(TenderSweep, EveryChequeAndCardSplitPaysExactly) {
  const SweepCounts c = Sweep('Q', 'T');
  EXPECT_EQ(c.splits, 479799);
  EXPECT_EQ(c.refused, 0);
  EXPECT_EQ(c.short_left, 0);
  EXPECT_EQ(c.wrong_figures, 0);
}

}  // namespace

}  // namespace pos
