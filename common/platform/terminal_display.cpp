#define NCURSES_WIDECHAR 1
#include "common/platform/terminal_display.h"

#include <ncurses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/platform/cp437.h"
#include "common/platform/terminal_colours.h"

namespace {
std::string TermCapability(const char* name) {
  const char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string ColourSequence(const char* capability, int colour) {
  const std::string pattern = TermCapability(capability);
  if (pattern.empty()) return {};
  const char* sequence = tiparm(pattern.c_str(), colour);
  return sequence ? sequence : "";
}

// Writes all of the bytes unless the terminal fails (it may have gone away).
void WriteToTerminal(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool SmallerThanTheScreen() { return LINES < TextScreen::kRows || COLS < TextScreen::kColumns; }
}  // namespace

TerminalDisplay::TerminalDisplay(int out_fd, bool utf8) : out_fd_(out_fd), utf8_(utf8) {
  scrollok(stdscr, FALSE);
  // Updates are small and never worth breaking off for a key; skipping the look for
  // typed-ahead keys saves two system calls per update.
  typeahead(-1);
  SetUpColours();
  SetUpLastFrameLook();
  too_small_ = SmallerThanTheScreen();
}

std::string TerminalDisplay::ResetSequence() const {
  return TermCapability("sgr0") + TermCapability("cnorm") + TermCapability("rmcup");
}

void TerminalDisplay::SetUpColours() {
  colour_mode_ = 0;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
    colour_mode_ = 16;
    // Cells never use pair 0; leaving it to the terminal's own colours makes the reset
    // after every update one short sequence.
    use_default_colors();
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        const CellColours colours = ColoursOf(static_cast<std::uint8_t>(bg << 4 | fg), 16);
        init_pair(static_cast<short>(1 + bg * 16 + fg), colours.foreground, colours.background);
      }
    }
  } else if (COLOR_PAIRS >= 8 * 8) {
    // Pair 0 is fixed to the terminal's own colours, grey on black on the consoles with
    // only 64 pairs, so that combination takes it.
    colour_mode_ = 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        const int pair = bg * 8 + (fg ^ 7);
        if (pair != 0) init_pair(static_cast<short>(pair), kPcToTerminalColour[fg], kPcToTerminalColour[bg]);
      }
    }
  }
}

void TerminalDisplay::SetUpLastFrameLook() {
  alternate_screen_ = !TermCapability("smcup").empty();
  TerminalLook& look = last_frame_look_;
  look.colour_mode = colour_mode_;
  look.utf8 = utf8_;
  look.reset = TermCapability("sgr0");
  look.bold = TermCapability("bold");
  look.reverse = TermCapability("rev");
  if (colour_mode_ == 0) return;
  for (int colour = 0; colour < colour_mode_; ++colour) {
    look.foreground[static_cast<std::size_t>(colour)] = ColourSequence("setaf", colour);
  }
  for (int colour = 0; colour < 8; ++colour) {
    look.background[static_cast<std::size_t>(colour)] = ColourSequence("setab", colour);
  }
}

void TerminalDisplay::SendCell(int column, int row, const Cell& cell) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  const CellColours colours = ColoursOf(cell.attr, colour_mode_);
  attr_t attrs = A_NORMAL;
  if (colours.bold) attrs |= A_BOLD;
  if (colours.reverse) attrs |= A_REVERSE;
  short pair = 0;
  if (colour_mode_ == 16) {
    pair = static_cast<short>(1 + bg * 16 + fg);
  } else if (colour_mode_ == 8) {
    pair = static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
  }
  wchar_t glyph[2] = {static_cast<wchar_t>(utf8_ ? Cp437ToUnicode(cell.ch)
                                                 : static_cast<unsigned char>(Cp437ToAscii(cell.ch))),
                      L'\0'};
  cchar_t cc;
  setcchar(&cc, glyph, attrs, pair, nullptr);
  mvwadd_wchnstr(stdscr, row - 1, column - 1, &cc, 1);
}

void TerminalDisplay::SendCursor(const CursorState& cursor) {
  const int visible = cursor.visible ? 1 : 0;
  if (visible != cursor_state_) {
    curs_set(visible);
    cursor_state_ = visible;
  }
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, cursor.row - 1, cursor.column - 1);
}

void TerminalDisplay::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::ShowSizeNoticeOnce() {
  if (notice_shown_) return;
  werase(stdscr);
  const std::string lines[2] = {"Please enlarge the terminal to 80 x 25 characters.",
                                "It has " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now."};
  for (int i = 0; i < 2; ++i) {
    const int length = std::min<int>(static_cast<int>(lines[i].size()), COLS);
    mvwaddnstr(stdscr, std::max(0, LINES / 2 - 1 + i), std::max(0, (COLS - length) / 2), lines[i].c_str(),
               length);
  }
  curs_set(0);
  cursor_state_ = 0;
  wrefresh(stdscr);
  notice_shown_ = true;
}

void TerminalDisplay::Resize(bool query_size) {
  winsize size{};
  // resize_term, not resizeterm: the latter queues a KEY_RESIZE that would bring us back.
  if (query_size && ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  too_small_ = SmallerThanTheScreen();
  notice_shown_ = false;
  werase(stdscr);
  clearok(curscr, TRUE);
}

void TerminalDisplay::Close(const TextScreen& leave) {
  // Without an alternate screen curses has drawn on the normal one, which keeps it.
  const std::string last_frame = alternate_screen_ ? FinalFrameBytes(leave, last_frame_look_) : "";
  curs_set(1);
  endwin();
  WriteToTerminal(out_fd_, last_frame);
}
