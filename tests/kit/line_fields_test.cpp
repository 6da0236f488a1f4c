// The line input and the two line fields on it: editing keys, the 10-character cut, the
// quantity box with its repeat on refusal, and the amount field's limit and errors.
#include <string>

#include "tests/kit/field_test.h"

namespace {

using LineFields = FieldTest;

// Backspace and Esc edit text and screen alike; other control keys and both codes of
// cursor and function keys add nothing; Enter takes the cursor to the next row.
TEST_F(LineFields, LineInputEditing) {
  struct Case {
    const char* keys;
    std::string text;
    std::string shown;  // columns 1-8 of the window's first row
  } cases[] = {
      {"abc<ret>", "abc", "##abc   "},
      {"ab<bs>c<ret>", "ac", "##ac    "},
      {"abc<esc>d<ret>", "d", "##d     "},
      {"<bs><bs>x<ret>", "x", "##x     "},  // nothing typed: the marks stay
      {"a<7>b<tab>c<c-z><ret>", "abc", "##abc   "},
      {"<f1>a<up><left><ret>", "a", "##a     "},
      {"<esc>12<bs><bs><bs>3<ret>", "3", "##3     "},
  };
  for (const Case& c : cases) {
    NextCase();
    SetWindow(10, 10, 40, 12, 0, 7);
    ClearWindow();
    Write("##");
    Type(c.keys);
    EXPECT_EQ(ReadLineInput(), c.text) << c.keys;
    EXPECT_EQ(ScreenText(10, 10, 8), c.shown) << c.keys;
    EXPECT_EQ(Screen().WhereX(), 1) << c.keys;
    EXPECT_EQ(Screen().WhereY(), 2) << c.keys;
    EXPECT_EQ(Bells(), 0) << c.keys;
  }
}

// The line holds at most 126 characters; the rest are not taken.
TEST_F(LineFields, LineInputHoldsAtMost126Characters) {
  SetWindow(1, 1, 80, 25, 0, 7);
  Type(std::string(126, 'a') + "bcd<ret>");
  EXPECT_EQ(ReadLineInput(), std::string(126, 'a'));
}

// Accepted quantities come back at once; refused ones beep and the box asks again, so
// the caller sees only a valid quantity or the escape.
TEST_F(LineFields, ReadQuantity) {
  struct Case {
    const char* keys;
    int escape;
    std::int16_t quantity;
    int beeps;
  } cases[] = {
      {"999<ret>", 0, 999, 0},
      {"0<ret>", 0, 0, 0},
      {"-3<ret>", 0, -3, 0},
      {"$3E7<ret>", 0, 999, 0},
      {"00000000012<ret>", 0, 1, 0},  // cut to its first ten characters
      {"1000<ret>5<ret>", 0, 5, 1},
      {"70000<ret>7<ret>", 0, 7, 1},
      {"$3E8<ret>12 <ret>2<ret>", 0, 2, 2},
      {"12<bs>3<ret>", 0, 13, 0},
      {"<ret>", 1, 77, 0},
      {"x<ret><ret>", 1, 77, 1},
  };
  for (const Case& c : cases) {
    NextCase();
    Quantity = 77;
    EntryError = 5;
    Type(c.keys);
    ReadQuantity();
    EXPECT_EQ(EscapeFlag, c.escape) << c.keys;
    EXPECT_EQ(EntryError, 0) << c.keys;
    EXPECT_EQ(Quantity, c.quantity) << c.keys;
    EXPECT_EQ(Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(sys().KeysLeft(), 0u) << c.keys;
  }
}

// The box: four blue cells, three of them red, white on red at column 33; after a
// refusal it is painted again and the cursor is back at its first column.
TEST_F(LineFields, QuantityBox) {
  struct Case {
    const char* keys;
    const char* shown;
    int cursor_column;
    int beeps;
  } cases[] = {
      {"", "    ", 33, 0},
      {"12", "12  ", 35, 0},
      {"1000<ret>", "    ", 33, 1},
  };
  for (const Case& c : cases) {
    NextCase();
    SetWindow(1, 1, 80, 25, 2, 2);
    ClearWindow();
    Type(c.keys);
    EXPECT_THROW(ReadQuantity(), ScriptExhausted) << c.keys;  // stopped while it waits
    EXPECT_EQ(ScreenText(32, 11, 6), std::string(" ") + c.shown + " ") << c.keys;
    for (int column = 33; column <= 35; ++column) EXPECT_EQ(Attr(column, 11), 0x4F) << c.keys;
    EXPECT_EQ(Attr(36, 11), 0x11) << c.keys;
    EXPECT_EQ(Attr(32, 11), 0x22) << c.keys;
    EXPECT_EQ(Attr(37, 11), 0x22) << c.keys;
    EXPECT_EQ(Screen().CursorColumn(), c.cursor_column) << c.keys;
    EXPECT_EQ(Screen().CursorRow(), 11) << c.keys;
    EXPECT_EQ(Beeps(), c.beeps) << c.keys;
  }
}

// One reading per call: the value, the error position, the escape and the tone, and
// "No to long" in the box for anything above 9,999,999.99.
TEST_F(LineFields, ReadAmount) {
  struct Case {
    const char* keys;
    int error;
    int escape;
    long double amount;
    bool too_long;
  } cases[] = {
      {"9999999.99<ret>", 0, 0, 9999999.99L, false},
      {"99999.99E2<ret>", 0, 0, 9999999.0L, false},
      {"12.50<ret>", 0, 0, 12.5L, false},
      {"1.5E2<ret>", 0, 0, 150.0L, false},
      {"-25.5<ret>", 0, 0, -25.5L, false},
      {"12.345<ret>", 0, 0, 12.345L, false},
      {"100.000000X<ret>", 0, 0, 100.0L, false},  // the X is the eleventh character
      {"4<bs>5<ret>", 0, 0, 5.0L, false},
      {"10000000<ret>", 1, 0, 10000000.0L, true},
      {"1E50<ret>", 1, 0, 1E50L, true},
      {"12,50<ret>", 3, 0, 0.0L, false},
      {"12.50 <ret>", 6, 0, 0.0L, false},
      {"<ret>", 1, 1, 0.0L, false},
  };
  for (const Case& c : cases) {
    NextCase();
    EnteredAmount = Money(33.0L);
    SetWindow(50, 10, 63, 10, 4, 15);
    ClearWindow();
    Type(c.keys);
    ReadAmount();
    EXPECT_EQ(EntryError, c.error) << c.keys;
    EXPECT_EQ(EscapeFlag, c.escape) << c.keys;
    EXPECT_EQ(EnteredAmount.Value(), Money(c.amount).Value()) << c.keys;
    EXPECT_EQ(Beeps(), c.error != 0 ? 1 : 0) << c.keys;
    EXPECT_EQ(ScreenText(50, 10, 14), c.too_long ? "No to long    " : "              ") << c.keys;
    EXPECT_EQ(Attr(50, 10), 0x4F) << c.keys;
  }
}

// An exponent beyond every range, of either sign, never passes as an amount.
TEST_F(LineFields, AmountBeyondRangeIsRefused) {
  for (const char* keys : {"1E9999<ret>", "-1E9999<ret>"}) {
    NextCase();
    SetWindow(50, 10, 63, 10, 4, 15);
    Type(keys);
    ReadAmount();
    EXPECT_EQ(EntryError, 1) << keys;
    EXPECT_EQ(ScreenText(50, 10, 10), "No to long") << keys;
    EXPECT_EQ(Beeps(), 1) << keys;
  }
}

}  // namespace
