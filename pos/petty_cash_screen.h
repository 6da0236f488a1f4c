#pragma once
// Expenses paid out of the till: a description and an amount per expense, each listed,
// journalled and printed as a negative amount. Returns only after at least one recorded
// expense, with PettyDone = 1 and the negated sum in SaleReceived and SalePettyCash.

namespace pos {

void PettyCashScreen();

}  // namespace pos
