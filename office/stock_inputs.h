#pragma once
// What the stock pass reads besides the journal and the old ledger (old_stock_ledger.h):
// every line of the price list, read whole before any ledger is written, so a line whose
// numbers cannot be read (DataFileError naming the file and the line) stops the run while
// the ledgers are untouched.

#include <string>
#include <vector>

#include "office/stock_article.h"

namespace office {

// Per line: the code as 6 characters, 29 characters of description (read past, not kept:
// ArticleDescription stays empty), the wholesale price, the sales price and the trailing number, each on that line. The list
// ends at a ^Z or before the empty lines that close it, as the counter reads it.
// The file is read whole and each line on its bytes; a line that does not read so is left
// to the text-file reader, which gives its error.
std::vector<StockArticle> ReadOfficePriceList(const std::string& path);
// The same by the text-file reader alone, line after line: the entries and errors the
// reading on the bytes must give.
std::vector<StockArticle> ReadOfficePriceListByReader(const std::string& path);

}  // namespace office
