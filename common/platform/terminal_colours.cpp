/*
 * Splits an attribute byte into foreground and background and maps both according to the colour
 * mode.
 */
#include "common/platform/terminal_colours.h"

CellColours ColoursOf(std::uint8_t attr, int colour_mode) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellColours colours;
  if (colour_mode == 16) {
    // Attribute 0x1E: foreground 14 gives 3 + 8 = 11, background 1 gives 4.
    colours.foreground = static_cast<short>(kPcToTerminalColour[fg & 7] + (fg & 8));
    colours.background = kPcToTerminalColour[bg];
    return colours;
  }
  colours.bold = (fg & 8) != 0;
  if (colour_mode == 8) {
    colours.foreground = kPcToTerminalColour[fg & 7];
    colours.background = kPcToTerminalColour[bg];
  } else {
    colours.reverse = bg != 0;
  }
  return colours;
}
