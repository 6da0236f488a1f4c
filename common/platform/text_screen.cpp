/*
 * Keeps a grid of cells, a window and a cursor counted from 1 inside that window. Output passes
 * byte by byte through WriteChar, which stores a cell in the current colours and moves the cursor;
 * at the window's bottom, LineFeed scrolls the window's rows alone. Colour changes leave the
 * version as it is, because they show only in later output.
 */
#include "common/platform/text_screen.h"

TextScreen::TextScreen() { cells_.fill(Cell{}); }

bool TextScreen::SetWindowRect(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return false;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  cx_ = 1;
  cy_ = 1;
  ++version_;
  return true;
}

void TextScreen::SetForeground(int colour) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x0F));
}

void TextScreen::SetBackground(int colour) {
  // Only three bits are kept: with attribute 0x07, colour 9 becomes 1 and gives 0x17.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x0F) | ((colour & 0x07) << 4));
}

void TextScreen::GotoXY(int x, int y) {
  // A window over columns 10 to 20 accepts x from 1 to 11.
  if (x < 1 || y < 1 || x > x2_ - x1_ + 1 || y > y2_ - y1_ + 1) return;
  cx_ = x;
  cy_ = y;
  ++version_;
}

void TextScreen::Put(int column, int row, Cell cell) {
  cells_[Index(column, row)] = cell;
  ++version_;
}

void TextScreen::ScrollUp() {
  // Runs from the top down, so each row is copied before it is overwritten.
  for (int row = y1_; row < y2_; ++row)
    for (int col = x1_; col <= x2_; ++col) cells_[Index(col, row)] = cells_[Index(col, row + 1)];
  for (int col = x1_; col <= x2_; ++col) cells_[Index(col, y2_)] = Cell{' ', attr_};
  ++version_;
}

void TextScreen::LineFeed() {
  if (cy_ < y2_ - y1_ + 1)
    ++cy_;
  else
    ScrollUp();
}

void TextScreen::WriteChar(std::uint8_t c) {
  switch (c) {
    case 7:
      if (bell_) bell_();
      return;
    case 8:
      if (cx_ > 1) --cx_;
      break;
    case 10:
      LineFeed();
      break;
    case 13:
      cx_ = 1;
      break;
    default:
      cells_[Index(x1_ + cx_ - 1, y1_ + cy_ - 1)] = Cell{c, attr_};
      // Wrapping happens right after the last column is filled, so a character in the window's
      // bottom-right cell scrolls at once.
      if (cx_ < x2_ - x1_ + 1) {
        ++cx_;
      } else {
        cx_ = 1;
        LineFeed();
      }
      break;
  }
  ++version_;
}

void TextScreen::Write(std::string_view bytes) {
  for (char c : bytes) WriteChar(static_cast<std::uint8_t>(c));
}

void TextScreen::WriteLine(std::string_view bytes) {
  Write(bytes);
  WriteChar(13);
  WriteChar(10);
}

void TextScreen::ClearWindow() {
  for (int row = y1_; row <= y2_; ++row)
    for (int col = x1_; col <= x2_; ++col) cells_[Index(col, row)] = Cell{' ', attr_};
  cx_ = 1;
  cy_ = 1;
  ++version_;
}

void TextScreen::ClearToEndOfRow() {
  const int row = y1_ + cy_ - 1;
  for (int col = x1_ + cx_ - 1; col <= x2_; ++col) cells_[Index(col, row)] = Cell{' ', attr_};
  ++version_;
}

void TextScreen::SetCursorVisible(bool visible) {
  cursor_visible_ = visible;
  ++version_;
}

std::string TextScreen::RowText(int row) const { return TextAt(1, row, kColumns); }

std::string TextScreen::TextAt(int column, int row, int length) const {
  std::string text;
  // Stops at the screen edge: column 78 with length 5 yields three characters.
  for (int col = column; col < column + length && col <= kColumns; ++col)
    text.push_back(static_cast<char>(cells_[Index(col, row)].ch));
  return text;
}
