#pragma once
// The screen a program ends on, written once more as lines of text with colour
// sequences, for the terminal's normal screen after the program has left the alternate
// one: so the last screen, a stop's reason above all, stays on the terminal afterwards.

#include <array>
#include <string>

#include "common/platform/text_screen.h"

// The terminal's own sequences (from its description) that the copy is drawn with.
struct TerminalLook {
  int colour_mode = 0;  // 16, 8 or 0, as the terminal is driven
  bool utf8 = true;     // glyphs as UTF-8, else as ASCII stand-ins
  std::string reset, bold, reverse;
  std::array<std::string, 16> foreground;  // by terminal colour number
  std::array<std::string, 8> background;
};

// True when no cell holds a visible character: a screen just cleared, whatever its colour.
bool HoldsNoText(const TextScreen& screen);

// The screen to leave on the terminal. A program that ends on a screen it has just cleared
// (both programs' normal ends clear to blue after the last key) leaves the last screen that
// was presented, the closing text or the finish screen, rather than an empty page.
const TextScreen& ScreenToLeave(const TextScreen& current, const TextScreen& last_presented);

// The 25 rows of 80 cells, each from the first column and ending in plain colours and a
// line end, so the shell's prompt follows below in the terminal's own colours.
std::string FinalFrameBytes(const TextScreen& screen, const TerminalLook& look);
