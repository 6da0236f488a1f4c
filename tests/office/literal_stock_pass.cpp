/*
 * Moves the old ledger into SOLD, then builds one new ledger line for each price-list line from
 * two sums: earlier sales found in SOLD and this run's sales found in the journal. Only price-list
 * codes reach the new ledger.
 */
#include "tests/office/literal_stock_pass.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "common/data/money.h"
#include "common/data/text_file.h"
#include "office/journal_reading/journal_readers.h"

void RunLiteralStockPass() {
  {
    TextReader old_ledger("SOLD.EVC");
    if (old_ledger.IsOpen()) {
      std::ofstream work("SOLD", std::ios::binary | std::ios::app);
      while (!old_ledger.AtEnd()) {
        const std::string code = old_ledger.ReadField(6);
        const std::string columns = old_ledger.ReadField(4);
        // Reads past the old run quantity; the cumulative one stays in the rest. "BR0001  12
        // 1       2" becomes "BR0001  12       0       2".
        old_ledger.ReadWhole();
        const std::string rest = old_ledger.ReadField(255);
        old_ledger.SkipLine();
        work << code << columns << "       0" << rest << "\r\n";
      }
      // Closed before the delete, since some systems refuse to remove an open file.
      old_ledger.Close();
      std::remove("SOLD.EVC");
    }
  }
  std::ofstream ledger("SOLD.EVC", std::ios::binary | std::ios::app);
  TextReader prices("PRICELST.EVC");
  while (!prices.AtEnd()) {
    const std::string c = prices.ReadField(6);
    prices.ReadField(29);
    const Money w = prices.ReadReal();
    const Money s = prices.ReadReal();
    const long t = prices.ReadWhole();
    prices.SkipLine();
    std::int64_t k = 0, d = 0;
    {
      TextReader work("SOLD");
      // SOLD may not exist when there was no old ledger; the earlier sum then stays 0.
      while (work.IsOpen() && !work.AtEnd()) {
        const std::string code = work.ReadField(6);
        work.ReadWhole();
        work.ReadWhole();
        const long cumulative = work.ReadWhole();
        work.SkipLine();
        // Several lines with the same code add up.
        if (code == c) k += cumulative;
      }
    }
    StockPassReader journal("RESULT.EVC");
    StockLine line;
    while (journal.Next(line)) {
      if (line.counts && line.code == c) d += journal.ReadQuantity();
    }
    // Earlier sales of 1 and a run of 1 give a cumulative 2, while the amounts below use the run's
    // 1.
    k += d;
    const long double q = static_cast<long double>(d);
    ledger << TextLine()
                  .Text(c, 6)
                  .Whole(t, 4)
                  .Whole(d, 8)
                  .Whole(k, 8)
                  .Amount(w, 10)
                  .Amount(Money(w * q), 13)
                  .Text("   |")
                  .Amount(s, 10)
                  .Amount(Money(s * q), 13)
                  .WithLineEnd();
  }
  std::remove("SOLD");
}
