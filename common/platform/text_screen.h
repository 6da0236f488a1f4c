#pragma once
// The 80x25 text screen as the programs see it: code page 437 bytes with a colour
// attribute per cell, a current window with a window-relative cursor, and the text
// output rules of the original console (wrap, scroll, BEL, BS, LF, CR). Pure model: no
// I/O. Backends read the cells; the bell is handed to a callback.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // background in bits 4-6, foreground in bits 0-3
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextScreen();

  // Sets the window to (x1, y1)-(x2, y2) in screen positions and puts the cursor on its
  // top-left cell. An empty or off-screen rectangle leaves window and cursor unchanged
  // and returns false.
  bool SetWindowRect(int x1, int y1, int x2, int y2);
  void SetForeground(int colour);  // 0-15
  void SetBackground(int colour);  // taken modulo 8
  std::uint8_t Attribute() const { return attr_; }
  int Foreground() const { return attr_ & 0x0F; }
  int Background() const { return (attr_ >> 4) & 0x07; }

  // Window-relative cursor. A placement outside the window is ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return cx_; }
  int WhereY() const { return cy_; }

  // Writes bytes at the cursor with the console's control-character rules.
  void WriteChar(std::uint8_t c);
  void Write(std::string_view bytes);
  void WriteLine(std::string_view bytes = {});  // bytes, then CR LF
  void ClearWindow();                            // current background, cursor to (1, 1)
  void ClearToEndOfRow();

  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursor_visible_; }
  // Cursor in screen positions, for the backends.
  int CursorColumn() const { return x1_ + cx_ - 1; }
  int CursorRow() const { return y1_ + cy_ - 1; }

  int WindowX1() const { return x1_; }
  int WindowY1() const { return y1_; }
  int WindowX2() const { return x2_; }
  int WindowY2() const { return y2_; }

  // Screen positions, 1-based.
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  void Put(int column, int row, Cell cell);
  // Characters of a row (80 bytes) and a piece of it, for tests and diagnostics.
  std::string RowText(int row) const;
  std::string TextAt(int column, int row, int length) const;

  // Bumped by every change of cells or cursor, so a backend can skip idle redraws.
  std::uint64_t Version() const { return version_; }
  void SetBellHandler(std::function<void()> bell) { bell_ = std::move(bell); }

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void LineFeed();
  void ScrollUp();

  std::array<Cell, kColumns * kRows> cells_{};
  int x1_ = 1, y1_ = 1, x2_ = kColumns, y2_ = kRows;
  int cx_ = 1, cy_ = 1;
  std::uint8_t attr_ = 0x07;
  bool cursor_visible_ = true;
  std::uint64_t version_ = 0;
  std::function<void()> bell_;
};
