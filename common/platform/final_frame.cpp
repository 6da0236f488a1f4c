/*
 * Draws a screen as plain lines of text with colour sequences. One part chooses between the
 * current screen and the last presented one by looking for visible characters; the other walks the
 * chosen screen cell by cell, writing colours only where they change and each character in the
 * form the terminal can show.
 */
#include "common/platform/final_frame.h"

#include <optional>

#include "common/platform/cp437.h"
#include "common/platform/terminal_colours.h"

namespace {

void AppendColours(std::string& out, const CellColours& colours, const TerminalLook& look) {
  // Attributes are only ever switched on here, so the reset must come first to drop those of the
  // previous cell. A negative colour adds nothing and leaves the terminal's own.
  out += look.reset;
  if (colours.bold) out += look.bold;
  if (colours.reverse) out += look.reverse;
  if (colours.foreground >= 0) out += look.foreground[static_cast<std::size_t>(colours.foreground)];
  if (colours.background >= 0) out += look.background[static_cast<std::size_t>(colours.background)];
}

}  // namespace

bool HoldsNoText(const TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const std::uint8_t ch = screen.At(column, row).ch;
      if (ch != ' ' && ch != 0 && ch != 0xFF) return false;
    }
  }
  return true;
}

const TextScreen& ScreenToLeave(const TextScreen& current, const TextScreen& last_presented) {
  // When both screens are empty the current one is returned. The result refers to an argument and
  // must not outlive it.
  return HoldsNoText(current) && !HoldsNoText(last_presented) ? last_presented : current;
}

std::string FinalFrameBytes(const TextScreen& screen, const TerminalLook& look) {
  std::string out = "\r";
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // Starts empty on each row, because the reset ending the row before means the first cell has
    // to set its colours again.
    std::optional<CellColours> current;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const CellColours colours = ColoursOf(cell.attr, look.colour_mode);
      if (colours != current) {
        AppendColours(out, colours, look);
        current = colours;
      }
      if (look.utf8) {
        out += Utf8Encode(Cp437ToUnicode(cell.ch));
      } else {
        out += Cp437ToAscii(cell.ch);
      }
    }
    out += look.reset;
    out += "\r\n";
  }
  return out;
}
