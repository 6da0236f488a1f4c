#pragma once
// What both main() functions do around their program: install the terminal backend
// (sound from VIRMO_SOUND), run the program, and put the terminal back on every way out
// before the exit code is returned or a message goes to stderr.

#include <functional>

// Returns the exit code: the code of a ProgramExit, 0 when the body returns, 1 after an
// error. A stop's reason or the error goes to stderr as one line starting with the
// program's name, once the terminal is back to normal and shows the last screen.
int RunProgram(const char* program_name, const std::function<void()>& body);
