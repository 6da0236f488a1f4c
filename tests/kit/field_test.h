#pragma once
// A fixture for the entry-field tests: counts the attention tones and bells, and readies
// the backend for the next case of a table.
#include <algorithm>

#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "tests/support/scripted_fixture.h"

class FieldTest : public ScriptedTest {
 protected:
  int Sounds(const char* event) {
    const auto& events = sys().SoundEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  int Beeps() { return Sounds("tone 293 160"); }  // Beep at the fixture's calibration
  int Bells() { return Sounds("bell"); }
  // Drops what the last case left; EscapeFlag set, as every field must clear it.
  void NextCase() {
    while (sys().KeysLeft() > 0) ReadKeyCode();
    sys().ClearSoundEvents();
    EscapeFlag = 1;
  }
};
