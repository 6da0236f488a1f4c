/*
 * Runs a program and turns an escaping std::exception into the outcome's error text.
 */
#include "tests/reliability/run_outcome.h"

#include <exception>

RunOutcome RunToItsEnd(void (*program)()) {
  RunOutcome out;
  try {
    static_cast<RunEnd&>(out) = RunUntilEnd(program);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}
