#pragma once
// The totals block, tax, rounding and the payment loop of a sale.
void TotalsAndTender();
