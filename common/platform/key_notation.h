#pragma once
// A text notation for key codes, so that a test script reads like what was typed:
// plain characters stand for themselves; <ret> <esc> <bs> <tab> <lf>, <up> <down> <left>
// <right> <home> <end> <pgup> <pgdn> <ins> <del>, <f1>..<f10> (each a 0 and its scan
// code), <c-c> <c-z> <c-\>, <lt> for '<', <NNN> for a raw decimal code, <wait MS>,
// which makes the keys after it arrive MS milliseconds of pause time later, and <asked>:
// the keys after it are not there until the program reads or waits for a key when every
// key before them is gone, as keys typed only once the program asked for one.

#include <string>
#include <string_view>
#include <vector>

struct ScriptedKey {
  int code = 0;
  unsigned delay_ms = 0;  // pause time that passes before this key arrives
  bool until_asked = false;  // <asked> stood before it: held back until a read or wait
};

// Throws std::invalid_argument on an unknown <name>.
std::vector<ScriptedKey> ParseKeyNotation(std::string_view script);
// The reverse: codes back to the notation (extended pairs by name).
std::string KeysToNotation(const std::vector<int>& codes);
