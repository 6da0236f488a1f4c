#pragma once
// The screen, sound and timing kit that every screen is drawn with: coloured windows,
// the double frame, cursor hiding, the attention tone, the three calibrated pauses, the
// date and time texts with the DateTimeLine, and the "Press any key" panels. Program-wide
// values are plain variables, as every screen reads them directly.

#include <cstdint>
#include <string>
#include <string_view>

// Pause lengths in milliseconds, set once by CalibratePauses.
extern std::uint16_t ShortPause;
extern std::uint16_t MediumPause;
extern std::uint16_t LongPause;
extern std::uint16_t SpeedValue;

// Date and time texts as last filled by MakeDateText / MakeTimeText.
extern int DayNumber;           // 1-31
extern std::string MonthText;   // 5 characters: " Jan "
extern std::string YearText;    // at most 2 characters: "94", "07"
extern int Hour;                // 0-23
extern std::string MinuteText;  // 2 characters: "07"

// The last code read by the press-any-key panels.
extern int LastKey;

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
int UpperCase(int code);
void PauseMs(unsigned ms);
