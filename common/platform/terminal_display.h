#pragma once
// The display half of the terminal backend: cells as curses characters in the PC
// colours (16 foregrounds where the terminal has them, bold for 8-15 elsewhere), the
// cursor, the notice on a terminal too small for the screen, and the last screen left
// on the terminal at the end. It draws what the screen diff sends it; curses must be
// running (newterm) while it lives.

#include <string>

#include "common/platform/final_frame.h"
#include "common/platform/screen_diff.h"

class TerminalDisplay : public DisplaySink {
 public:
  TerminalDisplay(int out_fd, bool utf8);

  void SendCell(int column, int row, const Cell& cell) override;
  void SendCursor(const CursorState& cursor) override;
  void Update() override;

  // Colours the terminal is driven with: 16, 8 (bright as bold) or 0 (none).
  int ColourMode() const { return colour_mode_; }
  bool HasAlternateScreen() const { return alternate_screen_; }
  // The plain colours, the visible cursor and the normal screen, for the signal
  // handlers that put the terminal back.
  std::string ResetSequence() const;

  bool TooSmall() const { return too_small_; }
  // Shows the notice once until the next resize.
  void ShowSizeNoticeOnce();
  // Takes the terminal's new size (asking the terminal when query_size) and clears it,
  // so that everything is drawn again.
  void Resize(bool query_size);

  // Ends curses; on a terminal with an alternate screen, `leave` is written once more
  // to the normal screen, where it stays.
  void Close(const TextScreen& leave);

 private:
  void SetUpColours();
  void SetUpLastFrameLook();

  int out_fd_;
  bool utf8_;
  int colour_mode_ = 0;
  bool alternate_screen_ = false;
  TerminalLook last_frame_look_;
  bool too_small_ = false;
  bool notice_shown_ = false;
  int cursor_state_ = -1;  // curses visibility last set
};
