#pragma once
// Runs a program, or one of its screens, until it ends or waits for a key the script
// does not have.

#include <functional>
#include <string>

struct RunEnd {
  bool exited = false;          // ProgramExit was thrown
  int exit_code = -1;
  std::string reason;           // the stop's line for stderr; empty for a normal end
  bool script_ran_out = false;  // the program waited for a key the script does not have
};

// Any other exception goes to the caller (gtest reports it).
RunEnd RunUntilEnd(const std::function<void()>& program);
