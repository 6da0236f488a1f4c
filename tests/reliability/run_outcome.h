#pragma once
// How a whole run of either program ended, told instead of thrown: a stop with its exit
// code and reason, a key script that ran out, or an error.

#include <string>

#include "tests/support/program_run.h"

struct RunOutcome : RunEnd {
  std::string error;  // the message main() would report for an error
};

// Runs the program to its end and tells how it ended; a program that returns has none of
// the three ends.
RunOutcome RunToItsEnd(void (*program)());
