#include "common/platform/terminal_keys.h"

#include <ncurses.h>

#include "common/platform/cp437.h"
#include "common/platform/key_codes.h"

// What a terminal cannot send and therefore never arrives: Alt combinations as their own
// codes (they come as Esc and the key), Ctrl with cursor keys, F11/F12 on most
// terminals, the keypad's cursor functions, Print Screen, and Ctrl-Break itself; Ctrl-@ (0)
// is dropped as it would read as the start of an extended key.
namespace {
struct FunctionKey {
  int curses_key;
  int scan_code;
};

constexpr FunctionKey kFunctionKeys[] = {
    {KEY_UP, key::kUp},         {KEY_DOWN, key::kDown},       {KEY_LEFT, key::kLeft},
    {KEY_RIGHT, key::kRight},   {KEY_HOME, key::kHome},       {KEY_END, key::kEnd},
    {KEY_PPAGE, key::kPageUp},  {KEY_NPAGE, key::kPageDown},  {KEY_IC, key::kInsert},
    {KEY_DC, key::kDelete},     {KEY_BTAB, 15},
    {KEY_FIND, key::kHome},     {KEY_SELECT, key::kEnd},      {KEY_F(11), 133},
    {KEY_F(12), 134},
};
}  // namespace

std::vector<int> TranslateTerminalKey(TerminalKeyKind kind, int ch) {
  if (kind == TerminalKeyKind::kFunctionKey) {
    switch (ch) {
      case KEY_BACKSPACE:
        return {key::kBackspace};
      case KEY_ENTER:
        return {key::kEnter};
      // The corners and centre of the numeric keypad, as terminfo names them, are its
      // digits, like the keypad's other keys in application mode: at the counter the
      // keypad is for numbers.
      case KEY_A1:
        return {'7'};
      case KEY_A3:
        return {'9'};
      case KEY_B2:
        return {'5'};
      case KEY_C1:
        return {'1'};
      case KEY_C3:
        return {'3'};
      default:
        break;
    }
    if (ch >= KEY_F(1) && ch <= KEY_F(10)) return {key::kExtendedKey, key::kF1 + (ch - KEY_F(1))};
    for (const FunctionKey& f : kFunctionKeys) {
      if (f.curses_key == ch) return {key::kExtendedKey, f.scan_code};
    }
    return {};
  }
  switch (ch) {
    case 0:
      return {};
    case 10:  // Enter on terminals that send a line feed
    case 13:
      return {key::kEnter};
    case 127:  // the Backspace key of most terminals
      return {key::kBackspace};
    default:
      break;
  }
  if (ch > 0 && ch < 0x7F) return {ch};
  if (const auto byte = UnicodeToCp437(static_cast<char32_t>(ch))) return {*byte};
  return {};
}

const std::vector<KeypadKey>& KeypadKeys() {
  static const std::vector<KeypadKey> kKeys = {
      {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'},
      {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'j', '*'}, {'k', '+'},
      {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'X', '='}, {'M', key::kEnter},
  };
  return kKeys;
}

std::vector<int> TranslateKeypadKey(int letter) {
  for (const KeypadKey& k : KeypadKeys()) {
    if (k.letter == letter) return {k.code};
  }
  return {};
}

const std::vector<ExtraKeySequence>& ExtraKeySequences() {
  static const std::vector<ExtraKeySequence> kSequences = {
      {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},   {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},
      {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
      {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},    {"\x1b[7~", KEY_HOME},   {"\x1b[8~", KEY_END},
      {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},
      {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
      {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},
      {"\x1b[[C", KEY_F(3)},  {"\x1b[[D", KEY_F(4)},   {"\x1b[[E", KEY_F(5)},   {"\x1b[Z", KEY_BTAB},
  };
  return kSequences;
}
