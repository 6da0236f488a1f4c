// The console's window semantics: relative cursor, ignored placements, wrap, scroll,
// clearing, and the four control characters.
#include "common/platform/text_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(TextScreen, WindowPlacesCursorRelativeAndIgnoresOutsidePlacements) {
  TextScreen s;
  ASSERT_TRUE(s.SetWindowRect(30, 5, 36, 5));
  s.GotoXY(3, 1);
  EXPECT_EQ(s.CursorColumn(), 32);
  EXPECT_EQ(s.CursorRow(), 5);
  struct {
    int x, y;
  } outside[] = {{0, 1}, {8, 1}, {1, 2}, {1, 0}};
  for (auto p : outside) {
    s.GotoXY(p.x, p.y);
    EXPECT_EQ(s.WhereX(), 3) << p.x << "," << p.y;
    EXPECT_EQ(s.WhereY(), 1) << p.x << "," << p.y;
  }
}

TEST(TextScreen, BadRectangleLeavesWindowAndCursor) {
  TextScreen s;
  s.SetWindowRect(10, 10, 20, 12);
  s.GotoXY(4, 2);
  struct {
    int x1, y1, x2, y2;
  } bad[] = {{21, 10, 20, 12}, {10, 13, 20, 12}, {0, 1, 5, 5}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (auto r : bad) {
    EXPECT_FALSE(s.SetWindowRect(r.x1, r.y1, r.x2, r.y2));
    EXPECT_EQ(s.WindowX1(), 10);
    EXPECT_EQ(s.WhereX(), 4);
    EXPECT_EQ(s.WhereY(), 2);
  }
}

TEST(TextScreen, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  TextScreen s;
  s.SetWindowRect(5, 3, 7, 4);  // 3 columns, 2 rows
  s.SetBackground(1);
  s.SetForeground(15);
  s.Write("abcdef");
  // The last cell of the bottom row scrolls the window: abc moves up and out of row 3.
  EXPECT_EQ(s.TextAt(5, 3, 3), "def");
  EXPECT_EQ(s.TextAt(5, 4, 3), "   ");
  EXPECT_EQ(s.At(5, 4).attr, 0x1F);  // the new row takes the current attribute
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 2);
  // Outside the window nothing changed.
  EXPECT_EQ(s.At(4, 3).ch, ' ');
  EXPECT_EQ(s.At(8, 3).ch, ' ');
}

TEST(TextScreen, FullScreenFrameCornerDoesNotScroll) {
  TextScreen s;
  s.GotoXY(79, 25);
  s.WriteChar(188);
  EXPECT_EQ(s.At(79, 25).ch, 188);
  EXPECT_EQ(s.WhereX(), 80);
}

TEST(TextScreen, ControlCharacters) {
  TextScreen s;
  int bells = 0;
  s.SetBellHandler([&] { ++bells; });
  s.SetWindowRect(10, 10, 20, 11);
  s.Write("ab");
  s.WriteChar(8);  // back one, no erase
  EXPECT_EQ(s.WhereX(), 2);
  EXPECT_EQ(s.At(11, 10).ch, 'b');
  s.WriteChar(8);
  s.WriteChar(8);  // not past column 1
  EXPECT_EQ(s.WhereX(), 1);
  s.WriteChar(7);
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(s.WhereX(), 1);
  s.Write("xy");
  s.WriteChar(10);  // down, same column
  EXPECT_EQ(s.WhereX(), 3);
  EXPECT_EQ(s.WhereY(), 2);
  s.WriteChar(13);
  EXPECT_EQ(s.WhereX(), 1);
  s.WriteChar(10);  // at the bottom row: scrolls
  EXPECT_EQ(s.WhereY(), 2);
  EXPECT_EQ(s.TextAt(10, 10, 2), "  ");
  // Every other byte is a glyph.
  s.WriteChar(27);
  s.WriteChar(0);
  EXPECT_EQ(s.At(10, 11).ch, 27);
  EXPECT_EQ(s.At(11, 11).ch, 0);
}

TEST(TextScreen, ClearWindowAndRestOfRow) {
  TextScreen s;
  s.Write(std::string(80, 'x'));
  s.SetWindowRect(11, 1, 20, 1);
  s.SetBackground(4);
  s.GotoXY(5, 1);
  s.ClearToEndOfRow();
  EXPECT_EQ(s.TextAt(11, 1, 10), "xxxx      ");
  EXPECT_EQ(s.At(15, 1).attr, 0x47);
  EXPECT_EQ(s.At(21, 1).ch, 'x');
  s.ClearWindow();
  EXPECT_EQ(s.TextAt(11, 1, 10), std::string(10, ' '));
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.At(10, 1).ch, 'x');
}

TEST(TextScreen, BackgroundTakesOnlyThreeBits) {
  TextScreen s;
  s.SetBackground(15);
  s.SetForeground(0);
  EXPECT_EQ(s.Background(), 7);
  EXPECT_EQ(s.Attribute(), 0x70);
}

}  // namespace
