#pragma once
// The totals block, tax, rounding and the payment loop of a sale.

namespace pos {

void TotalsAndTender();

}  // namespace pos
