#include "common/platform/screen_diff.h"

CursorState CursorOf(const TextScreen& screen) {
  return CursorState{screen.CursorVisible(), screen.CursorColumn(), screen.CursorRow()};
}

bool ScreenDiff::Flush(const TextScreen& screen, DisplaySink& sink) {
  // Nothing was touched since the last flush: the cells need no look.
  if (!invalid_ && screen.Version() == version_) return false;
  version_ = screen.Version();
  bool any_cell = false;
  for (int row = 1; row <= TextScreen::kRows; ++row) any_cell |= FlushRow(screen, row, sink);
  const CursorState cursor = CursorOf(screen);
  if (!any_cell && !invalid_ && cursor == cursor_) return false;
  // A display leaves its cursor behind the last cell it drew, so it is told where the
  // cursor goes even when that did not change.
  sink.SendCursor(cursor);
  sink.Update();
  cursor_ = cursor;
  invalid_ = false;
  return true;
}

bool ScreenDiff::FlushRow(const TextScreen& screen, int row, DisplaySink& sink) {
  bool any_cell = false;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    const Cell& cell = screen.At(column, row);
    if (!invalid_ && cell == flushed_.At(column, row)) continue;
    sink.SendCell(column, row, cell);
    flushed_.Put(column, row, cell);
    any_cell = true;
  }
  return any_cell;
}
