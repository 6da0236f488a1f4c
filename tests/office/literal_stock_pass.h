#pragma once
// The stock pass as first designed, kept as the reference for the one-pass version: the
// old ledger copied into the work file SOLD with run quantities of 0, then for every
// price-list line a rescan of the whole work file and of the whole journal. Its time
// grows with articles times lines, so it only runs on small generated files.

#include <string>

// Writes SOLD.EVC in the current directory from PRICELST.EVC, RESULT.EVC and the old
// SOLD.EVC (if any), through the work file SOLD, which is deleted at the end.
void RunLiteralStockPass();
