// A small program for the terminal tests: draws a double frame, a line of code page 437
// glyphs and the key panel, then records every key it reads, one line per key (an
// extended key as "0 SCAN"), in the file named by VIRMO_PROBE_KEYS. 'q' ends it, 'e'
// stops it with an error and 'a' makes it crash (abort), for the ways out.
// VIRMO_PROBE_PID names a file that gets the process id, so a test can signal it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "common/platform/program_runner.h"

namespace {
void Record(const std::string& line) {
  const char* path = std::getenv("VIRMO_PROBE_KEYS");
  if (!path) return;
  if (FILE* f = std::fopen(path, "ab")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void Probe() {
  if (const char* pid_path = std::getenv("VIRMO_PROBE_PID")) {
    if (FILE* f = std::fopen(pid_path, "wb")) {
      std::fprintf(f, "%d\n", static_cast<int>(getpid()));
      std::fclose(f);
    }
  }
  HideCursor();
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  SetWindow(1, 1, 80, 25, 4, 14);
  // Control bytes and the upper half: they must show as glyphs, never act on the terminal.
  WriteAt(10, 5, "glyphs \x01\x1b\x7f\xb0\xdb\xe1\xf7 end");
  PressAnyKeyBlue();
  Record(std::to_string(LastKey));
  WriteAt(10, 5, "recording keys");
  for (;;) {
    const int code = ReadKeyCode();
    if (code == 'q') throw ProgramExit{0};
    if (code == 'e') throw std::runtime_error("the probe was asked to fail");
    if (code == 'a') std::abort();
    if (code == 0) {
      Record("0 " + std::to_string(ReadKeyCode()));
    } else {
      Record(std::to_string(code));
    }
  }
}
}  // namespace

int main() { return RunProgram("term_probe", Probe); }
