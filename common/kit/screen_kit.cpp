/*
 * Passes drawing to the text screen behind Screen(), and keys, clock, sound and waiting to the
 * platform behind Sys(). CalibratePauses turns the platform's loop count into the pause lengths,
 * one of which Beep uses. The date line takes two steps: MakeDateText and MakeTimeText fill the
 * shared texts, and WriteDateTimeLine prints whatever they last held, so a caller refreshes them
 * first. Text calls work inside the window and colours that were set last, so each screen sets its
 * window before it writes.
 */
#include "common/kit/screen_kit.h"

#include "common/platform/platform.h"

namespace {
struct Band {
  std::uint16_t low, high, short_pause, medium_pause, long_pause;
};
// Both ends of a band are inclusive and the bands join without gaps or overlaps from 0 to 7999, so
// a speed value matches one at most. Keep it so when changing a limit, because the search does not
// stop at its first match.
constexpr Band kBands[] = {
    {0, 699, 20, 160, 260},       {700, 1599, 35, 280, 420},    {1600, 2199, 60, 480, 750},
    {2200, 2749, 75, 600, 1000},  {2750, 3499, 100, 800, 1300}, {3500, 4499, 120, 960, 1550},
    {4500, 5499, 160, 1350, 2200}, {5500, 7999, 200, 1600, 3000},
};

constexpr const char* kMonths[12] = {" Jan ", " Feb ", " Mar ", " Apr ", " May ", " Jun ",
                                     " Jul ", " Aug ", " Sep ", " Okt ", " Nov ", " Dez "};

// The key panel: the prompt in the prompt window's colours, a wait for a code of 13 or
// more, then the whole screen cleared in the given background, white on it.
void PressAnyKey(int prompt_background, int clear_background) {
  SetWindow(1, 1, 80, 25, prompt_background, colour::kBlack);
  WriteAt(26, 25, " Press any key to continue ");
  int code;
  do {
    code = ReadKeyCode();
  } while (code < 13);  // the 0 of an extended key, Backspace, Tab, Ctrl-A..Ctrl-L
  // Only the code that ended the wait is kept, so LastKey is 13 or more after a panel.
  LastKey = code;
  SetWindow(1, 1, 80, 25, clear_background, colour::kWhite);
  ClearWindow();
}
}  // namespace

PauseBand PauseBandFor(std::uint16_t loops_per_ms) {
  // A count of 1000 gives 1110970 / 438 = 2536, which falls in the band from 2200 to 2749 and
  // yields pauses of 75, 600 and 1000 ms. The largest count makes 65645970 before the division,
  // which 32 bits hold.
  const std::uint32_t speed = (static_cast<std::uint32_t>(loops_per_ms) * 1000u + 110970u) / 438u;
  PauseBand band{static_cast<std::uint16_t>(speed & 0xFFFF), false, 200, 1600, 3000};
  for (const Band& b : kBands) {
    if (band.speed_value >= b.low && band.speed_value <= b.high) {
      band.matched = true;
      band.short_pause = b.short_pause;
      band.medium_pause = b.medium_pause;
      band.long_pause = b.long_pause;
    }
  }
  return band;
}

// The matched flag needs no test here, since the band already carries fallback pauses when nothing
// matched.
void CalibratePauses() {
  const PauseBand band = PauseBandFor(Sys().LoopsPerMs());
  SpeedValue = band.speed_value;
  ShortPause = band.short_pause;
  MediumPause = band.medium_pause;
  LongPause = band.long_pause;
}

// Blocks the caller while the tone sounds, for 160 ms as long as the pauses have not been
// calibrated.
void Beep() {
  Sys().ToneOn(293);
  Sys().Pause(MediumPause);
  Sys().ToneOff();
}

void HideCursor() { Screen().SetCursorVisible(false); }
void ShowCursor() { Screen().SetCursorVisible(true); }

void SetWindow(int x1, int y1, int x2, int y2, int background, int foreground) {
  Screen().SetWindowRect(x1, y1, x2, y2);
  Screen().SetBackground(background);
  Screen().SetForeground(foreground);
}

// The edges run strictly between the corners: x1 2 and x2 79 fill columns 3 to 78. The tests
// against 0 end a loop whose counter wraps from 255, which could otherwise never pass a bound of
// 255. The frame's colours stay set afterwards.
void DrawDoubleFrame(int x1, int y1, int x2, int y2, int background, int foreground) {
  TextScreen& s = Screen();
  s.SetForeground(foreground);
  s.SetBackground(background);
  // The loops count in 8 bits, as the frame's corners are bytes.
  for (std::uint8_t c = static_cast<std::uint8_t>(x1 + 1); c <= static_cast<std::uint8_t>(x2 - 1) &&
                                                            c != 0;
       ++c) {
    s.GotoXY(c, y1);
    s.WriteChar(cp437::kDoubleHorizontal);
    s.GotoXY(c, y2);
    s.WriteChar(cp437::kDoubleHorizontal);
  }
  for (std::uint8_t r = static_cast<std::uint8_t>(y1 + 1); r <= static_cast<std::uint8_t>(y2 - 1) &&
                                                            r != 0;
       ++r) {
    s.GotoXY(x1, r);
    s.WriteChar(cp437::kDoubleVertical);
    s.GotoXY(x2, r);
    s.WriteChar(cp437::kDoubleVertical);
  }
  s.GotoXY(x1, y1);
  s.WriteChar(cp437::kDoubleTopLeft);
  s.GotoXY(x2, y1);
  s.WriteChar(cp437::kDoubleTopRight);
  s.GotoXY(x1, y2);
  s.WriteChar(cp437::kDoubleBottomLeft);
  s.GotoXY(x2, y2);
  s.WriteChar(cp437::kDoubleBottomRight);
}

void MakeDateText() {
  const DateTime now = Sys().Now();
  MonthText = kMonths[(now.month - 1) % 12];
  // 2007 gives 7 and is padded to "07"; 1994 gives "94".
  const int year_in_century = now.year >= 2000 ? now.year - 2000 : now.year - 1900;
  std::string year = std::to_string(year_in_century);
  if (year_in_century < 10) year = "0" + year;
  YearText = year.substr(0, 2);
  DayNumber = now.day;
}

void MakeTimeText() {
  const DateTime now = Sys().Now();
  Hour = now.hour;
  MinuteText = (now.minute < 10 ? "0" : "") + std::to_string(now.minute);
}

unsigned MsUntilTimeTextChanges() {
  const DateTime now = Sys().Now();
  // At 42 seconds and 50 hundredths this is 18000 - 500 = 17500 ms. The result stays above zero
  // even at 59.99 seconds, where it is 10.
  return static_cast<unsigned>((60 - now.second) * 1000 - now.hundredths * 10);
}

void WriteDateTimeLine() {
  // The day is not padded but the hour is, so a two-digit day makes the text one character longer
  // than a one-digit day.
  GotoXY(59, 1);
  Write(" " + std::to_string(DayNumber) + MonthText + YearText + " " + cp437::kDoubleHorizontal + " " +
        IntText(Hour, 2) + cp437::kAlmostEqual + MinuteText + " ");
}

void PressAnyKeyBlue() { PressAnyKey(colour::kCyan, colour::kBlue); }
void PressAnyKeyBlack() { PressAnyKey(colour::kCyan, colour::kBlack); }
// Black on the light grey of background 15.
void PressAnyKeyGrey() { PressAnyKey(colour::kGrey, colour::kBlue); }

void GotoXY(int x, int y) { Screen().GotoXY(x, y); }
int WhereX() { return Screen().WhereX(); }
int WhereY() { return Screen().WhereY(); }
void Write(std::string_view bytes) { Screen().Write(bytes); }

void WriteAt(int x, int y, std::string_view bytes) {
  GotoXY(x, y);
  Write(bytes);
}

void WriteLineEnd() {
  Screen().WriteChar(13);
  Screen().WriteChar(10);
}

void WriteRepeated(std::uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) Screen().WriteChar(ch);
}

void ClearWindow() { Screen().ClearWindow(); }
void ClearToEndOfRow() { Screen().ClearToEndOfRow(); }

std::string PadLeft(std::string_view text, int width) {
  std::string out;
  // The size is compared as an int so that a negative width adds no blanks; as an unsigned number
  // it would count as huge.
  if (static_cast<int>(text.size()) < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::string IntText(long long value, int width) { return PadLeft(std::to_string(value), width); }

int ReadKeyCode() { return Sys().ReadKey(); }
bool KeyWaiting() { return Sys().KeyWaiting(); }
bool WaitForKeyMs(unsigned ms) { return Sys().WaitForKey(ms); }
int UpperCase(int code) { return (code >= 'a' && code <= 'z') ? code - 32 : code; }
void PauseMs(unsigned ms) { Sys().Pause(ms); }
