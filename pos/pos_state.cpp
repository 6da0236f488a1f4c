/*
 * Holds the counter's one state and resets it in place, so references to its members stay valid.
 */
#include "pos/pos_state.h"

#include "pos/article_lookup.h"

namespace pos {

CounterState Counter;

void ResetPosState() {
  Counter = CounterState{};
  ClosePriceList();
}

}  // namespace pos
