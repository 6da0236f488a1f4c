// The key-by-key entry fields: AskYesNo, ReadCode and ReadDescription, keystroke by
// keystroke, with what they leave in their slots, on the screen and on the speaker.
#include <string>

#include "common/kit/entry_fields.h"
#include "tests/kit/field_test.h"

namespace {

using KeyFields = FieldTest;

// Only Y, N (either case) and Esc answer; other keys beep and the question stays.
TEST_F(KeyFields, AskYesNo) {
  struct Case {
    const char* keys;
    int answer;
    int escape;
    const char* echo;  // the cell at the cursor and the one after it
    int beeps;
  } cases[] = {
      {"y", 'Y', 0, "Y.", 0},    {"n", 'N', 0, "N.", 0},     {"N", 'N', 0, "N.", 0},
      {"<esc>", 27, 1, "..", 0}, {"xq1y", 'Y', 0, "Y.", 3},  {"<up>n", 'N', 0, "N.", 2},
      {"<ret> n", 'N', 0, "N.", 2},
  };
  for (const Case& c : cases) {
    NextCase();
    SetWindow(40, 20, 60, 20, 1, 14);
    Write("..........");
    GotoXY(5, 1);
    Type(c.keys);
    AskYesNo();
    EXPECT_EQ(AnswerKey, c.answer) << c.keys;
    EXPECT_EQ(EscapeFlag, c.escape) << c.keys;
    EXPECT_EQ(ScreenText(44, 20, 2), c.echo) << c.keys;
    EXPECT_EQ(Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(sys().KeysLeft(), 0u) << c.keys;
  }
}

struct SlotCase {
  const char* keys;
  std::string result;  // the joined slots
  int escape;
  std::string shown;   // the box after the field
  int beeps;
  std::size_t keys_left;
};

// The six slots follow the cursor: Backspace keeps its slot until that position is typed
// again, Bell stays put, Line feed scrolls the box, extended keys take two positions.
TEST_F(KeyFields, ReadCode) {
  const SlotCase cases[] = {
      {"petty<ret>", "PETTY ", 0, "PETTY  ", 0, 0},
      {"F<ret>", "F     ", 0, "F      ", 0, 0},
      {"<ret>", "      ", 0, "       ", 0, 0},
      {"abcdefg", "ABCDEF", 0, "ABCDEF ", 0, 1},  // ends by itself at the sixth key
      {"<esc>", "\x1b     ", 1, "       ", 1, 0},
      {"abcde<esc>", "ABCDE\x1b", 1, "ABCDE  ", 1, 0},
      {"ABC<bs><ret>", std::string("AB \x08  "), 0, "ABC    ", 0, 0},
      {"<bs>ab<ret>", "AB    ", 0, "AB     ", 0, 0},  // not past the first column
      {"AB<7>C<ret>", "ABC   ", 0, "ABC    ", 0, 0},
      {"A<lf>B<ret>", "AB    ", 0, " B     ", 0, 0},
      {"<up><ret>", std::string("\0H    ", 6), 0, std::string("\0H     ", 7), 0, 0},
      {"abcd<f1>x", std::string("ABCD\0;", 6), 0, std::string("ABCD\0; ", 7), 0, 1},
      {"<tab><ret>", "\t     ", 0, "\t      ", 0, 0},
      {"<132>b<ret>", "\x84" "B    ", 0, "\x84" "B     ", 0, 0},  // only a-z change case
  };
  for (const SlotCase& c : cases) {
    NextCase();
    SetWindow(30, 5, 36, 5, 4, 15);
    ClearWindow();
    Type(c.keys);
    ReadCode();
    EXPECT_EQ(EnteredCode, c.result) << c.keys;
    EXPECT_EQ(EscapeFlag, c.escape) << c.keys;
    EXPECT_EQ(ScreenText(30, 5, 7), c.shown) << c.keys;
    EXPECT_EQ(Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(sys().KeysLeft(), c.keys_left) << c.keys;
  }
}

// Bell sounds the speaker's bell, not the attention tone, and the next key takes its slot.
TEST_F(KeyFields, ReadCodeBellRings) {
  SetWindow(30, 5, 36, 5, 4, 15);
  Type("A<7><7>B<ret>");
  ReadCode();
  EXPECT_EQ(EnteredCode, "AB    ");
  EXPECT_EQ(Bells(), 2);
  EXPECT_EQ(Beeps(), 0);
}

// Twenty-five slots; an Esc is drawn before it ends the field and there is no tone; any
// key but Enter at the last position ends the field, a Backspace included.
TEST_F(KeyFields, ReadDescription) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const std::string first24 = alphabet.substr(0, 24);
  const SlotCase cases[] = {
      {"tea cups<ret>", "TEA CUPS" + std::string(17, ' '), 0, "TEA CUPS" + std::string(18, ' '), 0,
       0},
      {"<ret>", std::string(25, ' '), 0, std::string(26, ' '), 0, 0},
      {"abcdefghijklmnopqrstuvwxyz", alphabet, 0, alphabet + " ", 0, 1},
      {"AB<esc>", "AB\x1b" + std::string(22, ' '), 1, "AB\x1b" + std::string(23, ' '), 0, 0},
      {"ABCDEFGHIJKLMNOPQRSTUVWX<bs>Z", first24 + "\x08", 0, first24 + "  ", 0, 1},
      {"AB<bs><bs>C<ret>", "C \x08" + std::string(22, ' '), 0, "CB" + std::string(24, ' '), 0, 0},
  };
  for (const SlotCase& c : cases) {
    NextCase();
    SetWindow(10, 8, 35, 8, 4, 15);
    ClearWindow();
    Type(c.keys);
    ReadDescription();
    EXPECT_EQ(CurrentArticle.ArticleDescription, c.result) << c.keys;
    EXPECT_EQ(EscapeFlag, c.escape) << c.keys;
    EXPECT_EQ(ScreenText(10, 8, 26), c.shown) << c.keys;
    EXPECT_EQ(Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(sys().KeysLeft(), c.keys_left) << c.keys;
  }
}

}  // namespace
