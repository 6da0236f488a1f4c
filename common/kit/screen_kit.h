#pragma once
// The screen, sound and timing kit that every screen is drawn with: coloured windows,
// the double frame, cursor hiding, the attention tone, the three calibrated pauses, the
// date and time texts with the DateTimeLine, and the "Press any key" panels. Program-wide
// values are named variables, as every screen reads them directly; they live in the
// shared state's record.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/kit/colours.h"
#include "common/kit/cp437_glyphs.h"

struct ScreenKitValues {
  // Pause lengths in milliseconds, set once by CalibratePauses.
  std::uint16_t ShortPause = 20;
  std::uint16_t MediumPause = 160;
  std::uint16_t LongPause = 260;
  std::uint16_t SpeedValue = 0;

  // Date and time texts as last filled by MakeDateText / MakeTimeText.
  int DayNumber = 1;                // 1-31
  std::string MonthText = " Jan ";  // 5 characters: " Jan "
  std::string YearText = "00";      // at most 2 characters: "94", "07"
  int Hour = 0;                     // 0-23
  std::string MinuteText = "00";    // 2 characters: "07"

  // The last code read by the press-any-key panels.
  int LastKey = 0;
};
// The values by their names, each a member of Shared.Kit (shared_state.h).
extern std::uint16_t& ShortPause;
extern std::uint16_t& MediumPause;
extern std::uint16_t& LongPause;
extern std::uint16_t& SpeedValue;
extern int& DayNumber;
extern std::string& MonthText;
extern std::string& YearText;
extern int& Hour;
extern std::string& MinuteText;
extern int& LastKey;

// Sets SpeedValue and the three pauses from the platform's loop count. Where no band
// matches (SpeedValue 8000 or more) the pauses of the last band (the fastest machines)
// apply, the longest the counter should wait: 200, 1600 and 3000 ms.
void CalibratePauses();
// The band of a loop count, for tests: fills the four values without the platform.
struct PauseBand {
  std::uint16_t speed_value;
  bool matched;
  std::uint16_t short_pause, medium_pause, long_pause;
};
PauseBand PauseBandFor(std::uint16_t loops_per_ms);

void Beep();  // 293 Hz for MediumPause ms
void HideCursor();
void ShowCursor();
void SetWindow(int x1, int y1, int x2, int y2, int background, int foreground);
void DrawDoubleFrame(int x1, int y1, int x2, int y2, int background, int foreground);
void MakeDateText();
void MakeTimeText();
// Milliseconds until MakeTimeText can give other texts: they hold hour and minute, so
// the next turn of the minute (never early; up to 10 ms late).
unsigned MsUntilTimeTextChanges();
// Writes the 18-character date and time sequence at column 59 of row 1; the caller has
// set a full-screen window and its colours.
void WriteDateTimeLine();
void PressAnyKeyBlue();
void PressAnyKeyBlack();
// The office program's panel: the prompt in black on light grey, then white on blue.
void PressAnyKeyGrey();

// Thin text operations on the current window, for the screens.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void Write(std::string_view bytes);
void WriteAt(int x, int y, std::string_view bytes);
void WriteLineEnd();  // CR LF at the cursor
void WriteRepeated(std::uint8_t ch, int count);
void ClearWindow();
void ClearToEndOfRow();
// Right-aligns text in width columns (written in full when longer).
std::string PadLeft(std::string_view text, int width);
// An integer right-aligned in width columns.
std::string IntText(long long value, int width = 0);
// Reads one key (blocking) and tests for a waiting key; upper-casing a-z only.
int ReadKeyCode();
bool KeyWaiting();
// Sleeps until a key is waiting or ms have passed; true when a key waits.
bool WaitForKeyMs(unsigned ms);
int UpperCase(int code);
void PauseMs(unsigned ms);
