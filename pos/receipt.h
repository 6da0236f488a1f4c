#pragma once
// The receipt: head at the sale's start, a line per sale line, totals and foot at the close.
void PrintReceiptHead();
void PrintReceiptLine();
void PrintReceiptTotals();
