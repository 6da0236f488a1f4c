// The input boxes against the cells: what they paint and clear, the column behind the
// cells, and the window and cursor a field then echoes into.
#include <string>

#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "tests/support/scripted_fixture.h"

namespace {

using namespace colour;

class InputBoxTest : public ScriptedTest {
 protected:
  void FillWithMarkers() {
    SetWindow(1, 1, 80, 25, kBlue, kLightGrey);
    for (int row = 1; row <= 24; ++row) WriteAt(1, row, std::string(80, '.'));
    WriteAt(1, 25, std::string(79, '.'));  // the last cell would scroll the screen
  }
};

constexpr std::uint8_t kMarkerAttr = 0x17;

// A box's cells are painted, the column behind them only when a colour behind is given;
// the window reaches that column, and what is typed next lands on the first cell.
TEST_F(InputBoxTest, PaintsCellsAndLeavesCursorOnTheFirst) {
  struct Case {
    const char* name;
    int x1, y, cells;
    BoxColours colours;
    bool with_behind;
    BoxColours behind;
    std::uint8_t cell_attr, behind_attr;  // the column behind: kMarkerAttr when untouched
  } cases[] = {
      {"one grey cell", 35, 9, 1, {kGrey}, false, {}, 0x70, kMarkerAttr},
      {"cyan code box", 30, 5, 6, {kCyan}, false, {}, 0x30, kMarkerAttr},
      {"red quantity, white text", 33, 11, 3, {kRed, kWhite}, false, {}, 0x4F, kMarkerAttr},
      {"cyan on blue", 60, 7, 10, {kCyan}, true, {kBlue}, 0x30, 0x10},
      {"grey on blue in blue", 62, 7, 10, {kGrey}, true, {kBlue, kBlue}, 0x70, 0x11},
      {"reaching column 80 of row 25", 70, 25, 10, {kCyan}, true, {kBlue}, 0x30, 0x10},
  };
  for (const Case& c : cases) {
    FillWithMarkers();
    if (c.with_behind)
      OpenInputBox(c.x1, c.y, c.cells, c.colours, c.behind);
    else
      OpenInputBox(c.x1, c.y, c.cells, c.colours);
    const int behind = c.x1 + c.cells;
    EXPECT_EQ(ScreenText(c.x1, c.y, c.cells), std::string(c.cells, ' ')) << c.name;
    for (int x = c.x1; x < behind; ++x) EXPECT_EQ(Attr(x, c.y), c.cell_attr) << c.name << " column " << x;
    EXPECT_EQ(ScreenText(behind, c.y, 1), c.with_behind ? " " : ".") << c.name;
    EXPECT_EQ(Attr(behind, c.y), c.behind_attr) << c.name;
    EXPECT_EQ(ScreenText(c.x1 - 1, c.y, 1), ".") << c.name;
    EXPECT_EQ(ScreenText(c.x1, c.y - 1, c.cells + 1), std::string(c.cells + 1, '.')) << c.name;
    EXPECT_EQ(Screen().WindowX1(), c.x1) << c.name;
    EXPECT_EQ(Screen().WindowX2(), behind) << c.name;
    EXPECT_EQ(Screen().WindowY1(), c.y) << c.name;
    EXPECT_EQ(Screen().WindowY2(), c.y) << c.name;
    Write("7");
    EXPECT_EQ(ScreenText(c.x1, c.y, 1), "7") << c.name;
    EXPECT_EQ(Attr(c.x1, c.y), c.cell_attr) << c.name;
  }
}

// A cleared box covers exactly its columns, leaves its window on them and the cursor on
// the first; the colours stay in force for what is written next.
TEST_F(InputBoxTest, ClearBoxCoversItsColumnsOnly) {
  struct Case {
    int x1, y, x2;
    BoxColours colours;
    std::uint8_t attr;
  } cases[] = {
      {35, 9, 35, {kGrey}, 0x70},
      {60, 7, 70, {kBlue}, 0x10},
      {9, 5, 29, {kBlue, kYellow}, 0x1E},
      {62, 7, 72, {kBlue, kBlue}, 0x11},
  };
  for (const Case& c : cases) {
    FillWithMarkers();
    ClearBox(c.x1, c.y, c.x2, c.colours);
    const int width = c.x2 - c.x1 + 1;
    EXPECT_EQ(ScreenText(c.x1 - 1, c.y, width + 2), "." + std::string(width, ' ') + ".") << c.x1;
    EXPECT_EQ(Attr(c.x1, c.y), c.attr) << c.x1;
    EXPECT_EQ(Attr(c.x2, c.y), c.attr) << c.x1;
    EXPECT_EQ(Attr(c.x2 + 1, c.y), kMarkerAttr) << c.x1;
    EXPECT_EQ(Screen().CursorColumn(), c.x1) << c.x1;
    EXPECT_EQ(Screen().CursorRow(), c.y) << c.x1;
    EXPECT_EQ(Screen().Attribute(), c.attr) << c.x1;
  }
}

}  // namespace
