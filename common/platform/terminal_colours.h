#pragma once
// How a cell's PC attribute shows on a terminal: 16 colours where it has them; with 8,
// bright foregrounds as bold; with none, bold for bright and reverse video for any
// background but black. Shared by the curses screen and the copy of the last screen.

#include <cstdint>

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) as the
// terminal's colour numbers (black, red, green, yellow, blue, magenta, cyan, white).
inline constexpr short kPcToTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct CellColours {
  short foreground = -1;  // terminal colour number; -1 with no colours
  short background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellColours&) const = default;
};

// colour_mode: 16, 8 or 0, as the terminal is driven.
CellColours ColoursOf(std::uint8_t attr, int colour_mode);
