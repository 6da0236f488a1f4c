#pragma once
// What both main() functions do first: read the options (before the terminal or any
// file is touched), answer --help and --version, change to the -C folders, then run the
// program on the terminal (RunProgram) or, for --check-devices, the device check.

#include <functional>

struct ProgramStart {
  const char* name;                        // "virmo" or "virmoo"
  std::function<void()> body;              // the program on the terminal
  std::function<int()> check_devices = {};  // virmo only: the check's exit code
};

// The exit code: 2 for a wrong command line, 1 when a -C folder cannot be entered.
int StartProgram(const ProgramStart& program, int argc, char** argv);
