/*
 * Checks the tables that turn terminal input into keyboard codes: single characters and curses
 * keys, the extra escape sequences, and the keypad letters that follow Esc O. The first test pins
 * exact results; the other two walk the tables themselves, so a new entry is checked without
 * touching the tests.
 */
#include "common/platform/terminal_keys.h"

#include <gtest/gtest.h>
#include <ncurses.h>

#include "common/platform/key_codes.h"
#include <string>

namespace {

using Kind = TerminalKeyKind;

TEST(TerminalKeys, TranslatesToKeyboardCodes) {
  const struct {
    // The kind is needed because curses key numbers overlap with code points: KEY_UP is 259, which
    // as a character is U+0103.
    Kind kind;
    int ch;
    // The codes in the order they are read. An extended key gives 0 and then its scan code, so F5
    // is 0, 63, four after F1's 59; an empty list means the key is dropped.
    std::vector<int> codes;
  } cases[] = {
      {Kind::kCharacter, 'a', {'a'}},
      {Kind::kCharacter, 'Z', {'Z'}},
      {Kind::kCharacter, 13, {key::kEnter}},
      {Kind::kCharacter, 10, {key::kEnter}},
      {Kind::kFunctionKey, KEY_ENTER, {key::kEnter}},
      {Kind::kCharacter, 27, {key::kEscape}},
      {Kind::kCharacter, 127, {key::kBackspace}},
      {Kind::kCharacter, 8, {key::kBackspace}},
      {Kind::kFunctionKey, KEY_BACKSPACE, {key::kBackspace}},
      {Kind::kCharacter, 9, {key::kTab}},
      {Kind::kCharacter, 3, {key::kCtrlC}},
      {Kind::kCharacter, 26, {key::kCtrlZ}},
      {Kind::kCharacter, 28, {key::kCtrlBackslash}},
      {Kind::kCharacter, 0, {}},
      {Kind::kCharacter, 0xE4, {0x84}},   // ä typed on a UTF-8 keyboard
      {Kind::kCharacter, 0xA3, {0x9C}},   // £
      {Kind::kCharacter, 0x20AC, {}},     // € has no byte
      {Kind::kFunctionKey, KEY_UP, {0, key::kUp}},
      {Kind::kFunctionKey, KEY_DOWN, {0, key::kDown}},
      {Kind::kFunctionKey, KEY_LEFT, {0, key::kLeft}},
      {Kind::kFunctionKey, KEY_RIGHT, {0, key::kRight}},
      {Kind::kFunctionKey, KEY_HOME, {0, key::kHome}},
      {Kind::kFunctionKey, KEY_END, {0, key::kEnd}},
      {Kind::kFunctionKey, KEY_PPAGE, {0, key::kPageUp}},
      {Kind::kFunctionKey, KEY_NPAGE, {0, key::kPageDown}},
      {Kind::kFunctionKey, KEY_IC, {0, key::kInsert}},
      {Kind::kFunctionKey, KEY_DC, {0, key::kDelete}},
      {Kind::kFunctionKey, KEY_F(1), {0, key::kF1}},
      {Kind::kFunctionKey, KEY_F(5), {0, 63}},
      {Kind::kFunctionKey, KEY_F(10), {0, key::kF10}},
      {Kind::kFunctionKey, KEY_F(12), {0, 134}},
      {Kind::kFunctionKey, KEY_BTAB, {0, 15}},
      {Kind::kFunctionKey, KEY_F(13), {}},
      {Kind::kFunctionKey, KEY_MOUSE, {}},
      {Kind::kFunctionKey, KEY_A1, {'7'}},
      {Kind::kFunctionKey, KEY_B2, {'5'}},
      {Kind::kFunctionKey, KEY_C3, {'3'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateTerminalKey(c.kind, c.ch), c.codes)
        << (c.kind == Kind::kCharacter ? "character " : "curses key ") << c.ch;
  }
}

TEST(TerminalKeys, ExtraSequencesAreEscapeSequencesOfKnownKeys) {
  for (const ExtraKeySequence& extra : ExtraKeySequences()) {
    // An assertion that ends the test, since the lines below index the sequence and cut off its
    // first byte. The messages leave out that escape so that it is not printed raw.
    ASSERT_GE(extra.sequence.size(), 3u);
    EXPECT_EQ(extra.sequence[0], '\x1b') << extra.sequence.substr(1);
    // Two codes mean 0 and a scan code, so an entry here must name an extended key; one like
    // KEY_ENTER, with its single code, would fail.
    EXPECT_EQ(TranslateTerminalKey(Kind::kFunctionKey, extra.curses_key).size(), 2u) << extra.sequence.substr(1);
  }
}

// A keypad letter is read only when curses does not know Esc O and the letter as a key of
// its own: one that another table names as a cursor or function key would never reach
// the keypad table, and a letter listed twice would hide its second code.
TEST(TerminalKeys, KeypadLettersAreTheirsAlone) {
  std::string letters;
  for (const KeypadKey& keypad_key : KeypadKeys()) {
    // The search comes before the letter is added; the other way round, each letter would find
    // itself.
    EXPECT_EQ(letters.find(keypad_key.letter), std::string::npos) << "twice: " << keypad_key.letter;
    letters += keypad_key.letter;
    for (const ExtraKeySequence& extra : ExtraKeySequences())
      EXPECT_NE(extra.sequence, std::string("\x1bO") + keypad_key.letter) << "also a key: " << keypad_key.letter;
  }
  EXPECT_EQ(TranslateKeypadKey('A'), std::vector<int>{}) << "Esc O A is the cursor key up";
}

}  // namespace
