#pragma once
// The receipt: head at the sale's start, a line per sale line, totals and foot at the close.

namespace pos {

void PrintReceiptHead();
void PrintReceiptLine();
void PrintReceiptTotals();
// Takes the name of the sales person whose key is in SalesPersonKey for the receipt's
// served-by line. The return and petty-cash screens call it before their marker key
// takes the key's place, so that their receipt names the person who began the entry.
void NoteServedBy();

}  // namespace pos
