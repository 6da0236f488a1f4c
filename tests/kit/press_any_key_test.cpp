// The "Press any key" panels: which codes end the wait, what LastKey keeps, the prompt's
// colours while it waits and the screen's colours afterwards.
#include <string>

#include "common/kit/screen_kit.h"
#include "tests/support/scripted_fixture.h"

namespace {

class PressAnyKey : public ScriptedTest {};

// Codes below 13 are passed over; the first code of 13 or more ends the wait and is kept,
// and the keys after it stay for the next reader.
TEST_F(PressAnyKey, EndsOnFirstCodeOfThirteenOrMore) {
  struct Case {
    const char* keys;
    int last_key;
    std::size_t keys_left;
  } cases[] = {
      {"<bs><tab><1><12><ret>", 13, 0},
      {"<esc>", 27, 0},
      {"a", 'a', 0},
      {"<up>", 72, 0},       // the arrow's second code
      {"<f1>x", 59, 1},
      {"<bs>Qz<ret>", 'Q', 2},
      {"<13>", 13, 0},
  };
  for (const Case& c : cases) {
    Type(c.keys);
    PressAnyKeyBlue();
    EXPECT_EQ(LastKey, c.last_key) << c.keys;
    EXPECT_EQ(sys().KeysLeft(), c.keys_left) << c.keys;
    while (sys().KeysLeft() > 0) ReadKeyCode();
  }
}

// While the panel waits, only the prompt is drawn; afterwards the whole screen is
// cleared in the panel's background, white, with the cursor home.
TEST_F(PressAnyKey, PromptAndClearedScreenColours) {
  struct Case {
    const char* name;
    void (*panel)();
    std::uint8_t prompt_attr, cleared_attr;
  } cases[] = {
      {"blue", PressAnyKeyBlue, 0x30, 0x1F},
      {"black", PressAnyKeyBlack, 0x30, 0x0F},
      {"grey", PressAnyKeyGrey, 0x70, 0x1F},
  };
  for (const Case& c : cases) {
    SetWindow(1, 1, 80, 25, 2, 14);
    ClearWindow();
    WriteAt(1, 1, "kept");
    WriteAt(1, 25, "left");
    SetWindow(20, 5, 40, 10, 4, 15);  // the panel does not depend on the window in force
    Type("<bs>");
    EXPECT_THROW(c.panel(), ScriptExhausted) << c.name;  // stopped while waiting
    EXPECT_EQ(ScreenText(26, 25, 27), " Press any key to continue ") << c.name;
    EXPECT_EQ(Attr(26, 25), c.prompt_attr) << c.name;
    EXPECT_EQ(Attr(52, 25), c.prompt_attr) << c.name;
    EXPECT_EQ(Attr(53, 25), 0x2E) << c.name;
    EXPECT_EQ(ScreenText(1, 1, 4), "kept") << c.name;
    EXPECT_EQ(ScreenText(1, 25, 4), "left") << c.name;

    Type("x");
    c.panel();
    EXPECT_EQ(ScreenRow(1), std::string(80, ' ')) << c.name;
    EXPECT_EQ(ScreenRow(25), std::string(80, ' ')) << c.name;
    EXPECT_EQ(Attr(1, 1), c.cleared_attr) << c.name;
    EXPECT_EQ(Attr(80, 25), c.cleared_attr) << c.name;
    EXPECT_EQ(Screen().CursorColumn(), 1) << c.name;
    EXPECT_EQ(Screen().CursorRow(), 1) << c.name;
    EXPECT_EQ(Screen().WindowX2(), 80) << c.name;
  }
}

}  // namespace
