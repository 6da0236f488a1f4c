#pragma once
// Returned goods at the counter: each article typed with its prices and quantity,
// listed, journalled and printed as a negative line, then the refund with its tax and
// 5-cent rounding, paid back in cash, by cheque or to the card. Returns only after a
// completed refund, with ReturnDone = 1 and the refund in the sale record.

namespace pos {

void ReturnScreen();

}  // namespace pos
