// The date and time texts from the system clock, and the DateTimeLine built from them.
#include <string>

#include "common/kit/screen_kit.h"
#include "tests/kit/cp437.h"
#include "tests/support/scripted_fixture.h"

namespace {

class DateTimeText : public ScriptedTest {};

// Month names of the shop's language, the year within its century with a leading zero,
// and the day without one.
TEST_F(DateTimeText, DateTexts) {
  struct Case {
    int year, month, day;
    int day_number;
    const char* month_text;
    const char* year_text;
  } cases[] = {
      {1994, 1, 5, 5, " Jan ", "94"},  {2000, 10, 31, 31, " Okt ", "00"},
      {1999, 12, 1, 1, " Dez ", "99"}, {2007, 3, 9, 9, " Mar ", "07"},
      {2010, 5, 20, 20, " May ", "10"},
  };
  for (const Case& c : cases) {
    sys().SetNow(DateTime{c.year, c.month, c.day, 12, 0, 0, 0});
    MakeDateText();
    EXPECT_EQ(DayNumber, c.day_number) << c.year << "-" << c.month;
    EXPECT_EQ(MonthText, c.month_text) << c.year << "-" << c.month;
    EXPECT_EQ(YearText, c.year_text) << c.year << "-" << c.month;
  }
}

// The minute always has two digits; the hour is a plain number.
TEST_F(DateTimeText, TimeTexts) {
  struct Case {
    int hour, minute;
    const char* minute_text;
  } cases[] = {{9, 0, "00"}, {9, 9, "09"}, {9, 10, "10"}, {23, 59, "59"}, {0, 7, "07"}};
  for (const Case& c : cases) {
    sys().SetNow(DateTime{1994, 1, 5, c.hour, c.minute, 0, 0});
    MakeTimeText();
    EXPECT_EQ(Hour, c.hour);
    EXPECT_EQ(MinuteText, c.minute_text) << c.hour << ":" << c.minute;
  }
}

// The sequence from column 59 of row 1; a two-digit day or hour takes its extra column.
TEST_F(DateTimeText, DateTimeLine) {
  struct Case {
    DateTime now;
    std::string line;
  } cases[] = {
      {{1994, 1, 5, 9, 7, 0, 0}, " 5 Jan 94 " CP_H "  9" CP_APPROX "07 "},
      {{2007, 12, 31, 23, 0, 0, 0}, " 31 Dez 07 " CP_H " 23" CP_APPROX "00 "},
  };
  for (const Case& c : cases) {
    sys().SetNow(c.now);
    SetWindow(1, 1, 80, 25, 1, 15);
    ClearWindow();
    MakeDateText();
    MakeTimeText();
    SetWindow(1, 1, 80, 25, 1, 14);
    WriteDateTimeLine();
    const int length = static_cast<int>(c.line.size());
    EXPECT_EQ(ScreenText(58, 1, length + 2), " " + c.line + " ");
    EXPECT_EQ(Attr(59, 1), 0x1E);  // in the colours the screen set
  }
}

}  // namespace
