// The shadowed box against the cells: its frame and title, the margin it clears, and the
// shadow's half block, full blocks and lower run, with the cells around them untouched.
#include <string>

#include "common/kit/screen_kit.h"
#include "common/kit/shadowed_box.h"
#include "tests/kit/cp437.h"
#include "tests/support/scripted_fixture.h"

namespace {

using namespace colour;

class ShadowedBoxTest : public ScriptedTest {};

constexpr std::uint8_t kMarkerAttr = 0x17;  // light grey on blue, what the screen held

std::uint8_t Attribute(int background, int foreground) {
  return static_cast<std::uint8_t>(((background & 7) << 4) | foreground);
}

// One table of boxes: frame alone and with a margin, the margin's own text colour, a
// later start of the lower shadow, tall and small boxes and a shadow on another colour.
TEST_F(ShadowedBoxTest, FrameMarginAndShadowCells) {
  struct Case {
    const char* name;
    ShadowedBox box;
    std::uint8_t margin_attr;  // of the cleared margin; unused without one
  } cases[] = {
      {"frame alone", {.x1 = 26, .y1 = 2, .x2 = 54, .y2 = 4, .background = kGreen, .foreground = kWhite,
                       .title = "NEW"}, 0},
      {"with a margin", {.x1 = 21, .y1 = 11, .x2 = 59, .y2 = 13, .background = kRed, .foreground = kWhite,
                         .title = "FINISH", .margin = 1}, 0x4F},
      {"margin cleared red on red, shadow from the second column",
       {.x1 = 21, .y1 = 10, .x2 = 59, .y2 = 12, .background = kRed, .foreground = kWhite, .title = "FINISH",
        .margin = 1, .fill_foreground = kRed, .shadow_indent = 2}, 0x44},
      {"tall, black frame", {.x1 = 24, .y1 = 9, .x2 = 56, .y2 = 15, .background = kRed, .foreground = kBlack,
                             .margin = 1}, 0x40},
      {"small, on cyan", {.x1 = 10, .y1 = 3, .x2 = 13, .y2 = 4, .background = kGrey, .foreground = kBlue,
                          .behind = kCyan}, 0},
  };
  for (const Case& c : cases) {
    const ShadowedBox& b = c.box;
    SetWindow(1, 1, 80, 25, kBlue, kLightGrey);
    for (int row = 1; row <= 24; ++row) WriteAt(1, row, std::string(80, '.'));
    DrawShadowedBox(b);

    const std::uint8_t frame = Attribute(b.background, b.foreground);
    const std::uint8_t shadow = Attribute(b.behind, kBlack);
    const int left = b.x1 + b.margin, right = b.x2 - b.margin;
    EXPECT_EQ(ScreenText(left, b.y1, 1), CP_TL) << c.name;
    EXPECT_EQ(ScreenText(right, b.y2, 1), CP_BR) << c.name;
    EXPECT_EQ(Attr(left, b.y1), frame) << c.name;
    EXPECT_EQ(Attr(right, b.y2), frame) << c.name;
    if (!b.title.empty()) {
      EXPECT_EQ(ScreenText(left + 1, b.y1 + 1, static_cast<int>(b.title.size())), b.title) << c.name;
      EXPECT_EQ(Attr(left + 1, b.y1 + 1), frame) << c.name;
    }
    for (int row = b.y1; row <= b.y2; ++row) {
      if (b.margin > 0) {
        EXPECT_EQ(ScreenText(b.x1, row, 1) + ScreenText(b.x2, row, 1), "  ") << c.name << " row " << row;
        EXPECT_EQ(Attr(b.x1, row), c.margin_attr) << c.name << " row " << row;
        EXPECT_EQ(Attr(b.x2, row), c.margin_attr) << c.name << " row " << row;
      }
      EXPECT_EQ(ScreenText(b.x1 - 1, row, 1), ".") << c.name << " row " << row;
      EXPECT_EQ(ScreenText(b.x2 + 1, row, 1), row == b.y1 ? "\xDC" : "\xDB") << c.name << " row " << row;
      EXPECT_EQ(Attr(b.x2 + 1, row), shadow) << c.name << " row " << row;
      EXPECT_EQ(ScreenText(b.x2 + 2, row, 1), ".") << c.name << " row " << row;
    }
    if (b.margin == 0 && b.y2 - b.y1 > 1 && b.title.size() < static_cast<std::size_t>(right - left - 1)) {
      EXPECT_EQ(ScreenText(right - 1, b.y1 + 1, 1), ".") << c.name << ": the inside is the title's";
    }
    const int run_from = b.x1 + b.shadow_indent;
    const int run = b.x2 + 1 - run_from + 1;
    EXPECT_EQ(ScreenText(run_from - 1, b.y2 + 1, run + 2), "." + std::string(run, '\xDF') + ".") << c.name;
    EXPECT_EQ(Attr(run_from, b.y2 + 1), shadow) << c.name;
    EXPECT_EQ(Attr(b.x2 + 1, b.y2 + 1), shadow) << c.name;
    EXPECT_EQ(Attr(run_from - 1, b.y2 + 1), kMarkerAttr) << c.name;
    EXPECT_EQ(ScreenText(b.x2 + 1, b.y1 - 1, 1), ".") << c.name;
    // The full-screen window is left in the shadow's colours.
    EXPECT_EQ(Screen().WindowX1(), 1) << c.name;
    EXPECT_EQ(Screen().WindowY2(), 25) << c.name;
    EXPECT_EQ(Screen().Attribute(), shadow) << c.name;
  }
}

}  // namespace
