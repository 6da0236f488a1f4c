#pragma once
// One line of SOLD.EVC: the code in 6 columns, the trailing number in 4, the run quantity
// and the cumulative quantity in 8 each, the wholesale price in 10 and the run's worth at
// it in 13, "   |", the sales price in 10 and the run's worth at it in 13, each
// right-aligned and written in full when wider, then CR LF. The worths are
// Money(price * run quantity).

#include <cstdint>
#include <string>

#include "office/stock_article.h"

namespace office {

std::string FormatStockLedgerLine(const StockArticle& article, std::int64_t run_quantity,
                                  std::int64_t cumulative);
// The same line appended to the ledger being built, without a string of its own: written
// from the end into a buffer when every number has its short text, else by the texts.
void AppendStockLedgerLine(std::string& ledger, const StockArticle& article, std::int64_t run_quantity,
                           std::int64_t cumulative);
// The same by the text of each field (PadLeft, IntText, MoneyText): the way every line
// can be written, and what the short way must give.
void AppendStockLedgerLineByTexts(std::string& ledger, const StockArticle& article, std::int64_t run_quantity,
                                  std::int64_t cumulative);

}  // namespace office
