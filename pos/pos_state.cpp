#include "pos_state.h"

namespace pos {

CounterState Counter;

void ResetPosState() { Counter = CounterState{}; }

}  // namespace pos
