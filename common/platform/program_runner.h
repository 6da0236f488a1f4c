#pragma once
// What both main() functions do around their program: install the terminal backend
// (sound from VIRMO_SOUND), run the program, and put the terminal back on every way out
// before the exit code is returned or an error is reported on stderr.

#include <functional>

// Returns the exit code: the code of a ProgramExit, 0 when the body returns, 1 after an
// error (the message goes to stderr once the terminal is back to normal).
int RunProgram(const std::function<void()>& body);
