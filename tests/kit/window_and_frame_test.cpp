// The kit's SetWindow (colours set even when the rectangle is refused) and the double
// frame: its characters, its 8-bit loops for narrow boxes, and the full-screen border.
#include <string>
#include <vector>

#include "common/kit/screen_kit.h"
#include "tests/kit/cp437.h"
#include "tests/support/scripted_fixture.h"

namespace {

class WindowAndFrame : public ScriptedTest {};

std::string Repeated(const char* piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// A refused rectangle leaves window and cursor alone, yet the colours of the call apply.
TEST_F(WindowAndFrame, BadRectangleKeepsWindowButSetsColours) {
  struct Case {
    int x1, y1, x2, y2;
  } bad[] = {
      {21, 10, 20, 12}, {10, 13, 20, 12}, {0, 10, 20, 12}, {10, 10, 81, 12}, {10, 10, 20, 26},
  };
  int background = 0;
  for (const Case& r : bad) {
    SetWindow(10, 10, 20, 12, 1, 15);
    GotoXY(4, 2);
    SetWindow(r.x1, r.y1, r.x2, r.y2, background, 14 - background);
    const TextScreen& s = Screen();
    EXPECT_EQ(s.WindowX1(), 10) << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2;
    EXPECT_EQ(s.WindowY2(), 12);
    EXPECT_EQ(s.WhereX(), 4);
    EXPECT_EQ(s.WhereY(), 2);
    EXPECT_EQ(s.Background(), background);
    EXPECT_EQ(s.Foreground(), 14 - background);
    ++background;
  }
}

// A good rectangle moves the cursor home without clearing; background 15 shows as 7.
TEST_F(WindowAndFrame, GoodRectangleHomesCursorWithoutClearing) {
  WriteAt(30, 5, "keep");
  GotoXY(1, 1);
  SetWindow(30, 5, 36, 5, 15, 0);
  EXPECT_EQ(Screen().CursorColumn(), 30);
  EXPECT_EQ(Screen().CursorRow(), 5);
  EXPECT_EQ(Screen().Attribute(), 0x70);
  EXPECT_EQ(ScreenText(30, 5, 4), "keep");
}

// Each box's rows as drawn, inside windows, including boxes too narrow or too low for a
// run of lines; the inside and the outside keep their marker characters.
TEST_F(WindowAndFrame, FrameShapes) {
  struct Row {
    int column, row;
    std::string text;
  };
  struct Case {
    const char* name;
    int wx1, wy1;             // window origin (window reaches to 80,25)
    int x1, y1, x2, y2;       // box, window-relative
    std::vector<Row> rows;    // expected, screen positions
  } cases[] = {
      {"4x3 in a window at (11,6)", 11, 6, 2, 2, 5, 4,
       {{11, 7, "." CP_TL CP_H CP_H CP_TR "."},
        {11, 8, "." CP_V ".." CP_V "."},
        {11, 9, "." CP_BL CP_H CP_H CP_BR "."}}},
      {"x2 = x1+1: no horizontal run", 1, 1, 10, 5, 11, 8,
       {{9, 5, "." CP_TL CP_TR "."},
        {9, 6, "." CP_V CP_V "."},
        {9, 7, "." CP_V CP_V "."},
        {9, 8, "." CP_BL CP_BR "."}}},
      {"y2 = y1+1: no vertical run", 1, 1, 10, 5, 14, 6,
       {{10, 4, "....."},
        {10, 5, CP_TL CP_H CP_H CP_H CP_TR},
        {10, 6, CP_BL CP_H CP_H CP_H CP_BR},
        {10, 7, "....."}}},
  };
  for (const Case& c : cases) {
    SetWindow(1, 1, 80, 25, 0, 7);
    for (int row = 1; row <= 24; ++row) WriteAt(1, row, std::string(80, '.'));
    SetWindow(c.wx1, c.wy1, 80, 25, 0, 7);
    DrawDoubleFrame(c.x1, c.y1, c.x2, c.y2, 1, 14);
    for (const Row& r : c.rows)
      EXPECT_EQ(ScreenText(r.column, r.row, static_cast<int>(r.text.size())), r.text)
          << c.name << " row " << r.row;
    // Foreground first, then background; they stay in force and the frame carries them.
    EXPECT_EQ(Screen().Attribute(), 0x1E) << c.name;
    EXPECT_EQ(Attr(c.wx1 + c.x1 - 1, c.wy1 + c.y1 - 1), 0x1E) << c.name;
  }
}

// The border of the whole screen: the corner at (79,25) must not scroll the screen up.
TEST_F(WindowAndFrame, FullScreenBorderDoesNotScroll) {
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  WriteAt(40, 12, "M");
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  EXPECT_EQ(ScreenRow(1), " " CP_TL + Repeated(CP_H, 76) + CP_TR " ");
  EXPECT_EQ(ScreenRow(25), " " CP_BL + Repeated(CP_H, 76) + CP_BR " ");
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(ScreenText(2, row, 1), CP_V) << row;
    EXPECT_EQ(ScreenText(79, row, 1), CP_V) << row;
  }
  EXPECT_EQ(ScreenText(40, 12, 1), "M");
}

}  // namespace
