#pragma once
// Turns what the terminal sends (curses key codes and characters) into the original
// keyboard's codes: one code for a plain key, 0 and the scan code for a cursor or
// function key, nothing for a key the programs cannot receive.

#include <string_view>
#include <vector>

enum class TerminalKeyKind { kCharacter, kFunctionKey };

// ch is a character (Unicode) for kCharacter, a curses KEY_* code for kFunctionKey.
std::vector<int> TranslateTerminalKey(TerminalKeyKind kind, int ch);

// The numeric keypad in application mode (switched on with the cursor keys) sends Esc O
// and a letter: each letter with the key code it stands for.
struct KeypadKey {
  char letter;
  int code;
};
const std::vector<KeypadKey>& KeypadKeys();
// The letter's key code, or nothing when it is not a keypad key.
std::vector<int> TranslateKeypadKey(int letter);

// Escape sequences that some terminals send while their terminfo entry names another
// (cursor keys outside keypad mode, the Linux console's function keys, ...), so that
// the backend can teach them to curses.
struct ExtraKeySequence {
  std::string_view sequence;
  int curses_key;
};
const std::vector<ExtraKeySequence>& ExtraKeySequences();
