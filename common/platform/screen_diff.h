#pragma once
// What changed on the screen model since it was last sent to the user, so a display
// sends only that: the cells that differ, row by row, and the cursor when its state
// differs. The cursor is compared as it stands at the flush, not at every move in
// between, so a screen that moves the cursor away and back sends nothing. Pure: the
// display adapter behind the sink does the sending.

#include <cstdint>

#include "common/platform/text_screen.h"

// The cursor as the user sees it; the position counts only while it is visible.
struct CursorState {
  bool visible = true;
  int column = 1, row = 1;
  bool operator==(const CursorState& other) const {
    return visible == other.visible && (!visible || (column == other.column && row == other.row));
  }
};

// Where a flush goes. Cells come first, then the cursor, then Update; a flush that has
// nothing to send calls none of them.
class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  virtual void SendCell(int column, int row, const Cell& cell) = 0;
  virtual void SendCursor(const CursorState& cursor) = 0;
  virtual void Update() = 0;
};

class ScreenDiff {
 public:
  // The next flush sends every cell and the cursor, as to a display whose content is
  // not known (at the start, after a resize).
  void Invalidate() { invalid_ = true; }

  // Sends what differs from the last flush; returns whether anything was sent.
  bool Flush(const TextScreen& screen, DisplaySink& sink);

  // The screen as last flushed (the cells only).
  const TextScreen& Flushed() const { return flushed_; }

 private:
  bool FlushRow(const TextScreen& screen, int row, DisplaySink& sink);

  TextScreen flushed_;
  CursorState cursor_;
  std::uint64_t version_ = 0;
  bool invalid_ = true;
};

CursorState CursorOf(const TextScreen& screen);
