// The screen a program ends on stays on the terminal: as text with the terminal's own
// colour sequences after the alternate screen is left, or drawn once on a terminal that
// has no alternate screen.

#include <gtest/gtest.h>

#include <string>

#include "common/platform/final_frame.h"
#include "tests/platform/pty_terminal.h"

namespace {

// Sequences that show in a failure message; colour n as <fn> and <bn>.
TerminalLook MarkedLook(int colour_mode, bool utf8) {
  TerminalLook look;
  look.colour_mode = colour_mode;
  look.utf8 = utf8;
  look.reset = "<R>";
  look.bold = "<B>";
  look.reverse = "<V>";
  for (int n = 0; n < 16; ++n) look.foreground[static_cast<std::size_t>(n)] = "<f" + std::to_string(n) + ">";
  for (int n = 0; n < 8; ++n) look.background[static_cast<std::size_t>(n)] = "<b" + std::to_string(n) + ">";
  return look;
}

std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

TEST(FinalFrame, RowsWithTheColoursOfEachMode) {
  TextScreen screen;
  screen.Put(1, 1, Cell{0xC9, 0x1F});  // white frame corner on blue
  screen.Put(2, 1, Cell{'S', 0x1F});
  screen.Put(3, 1, Cell{'x', 0x4E});     // yellow on red
  const std::string rest_of_row = std::string(77, ' ') + "<R>\r\n";
  const std::string blank_row = std::string(80, ' ') + "<R>\r\n";
  const struct {
    int mode;
    bool utf8;
    std::string row1;  // up to the plain grey-on-black blanks that follow
    std::string plain;  // the look of a grey-on-black cell
  } cases[] = {
      {16, true, "<R><f15><b4>\u2554S<R><f11><b1>x", "<R><f7><b0>"},
      {8, true, "<R><B><f7><b4>\u2554S<R><B><f3><b1>x", "<R><f7><b0>"},
      // without colours both bright-on-colour cells look alike
      {0, true, "<R><B><V>\u2554Sx", "<R>"},
      {16, false, "<R><f15><b4>+S<R><f11><b1>x", "<R><f7><b0>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("colour mode " + std::to_string(c.mode) + (c.utf8 ? " UTF-8" : " ASCII"));
    const std::string bytes = FinalFrameBytes(screen, MarkedLook(c.mode, c.utf8));
    std::string expected = "\r" + c.row1 + c.plain + rest_of_row;
    for (int row = 2; row <= 25; ++row) expected += c.plain + blank_row;
    EXPECT_EQ(bytes, expected);
  }
}

TEST(FinalFrame, LeftOnTheNormalScreenAfterTheAlternateOne) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Screen().SetBackground(1);
  Screen().SetForeground(15);
  Screen().ClearWindow();
  Screen().GotoXY(18, 22);
  Screen().Write("PROGRAM STOPPED");
  // No Present: a stop ends the program at once, and the end must still show it.
  pty.platform().Restore();
  const std::string out = pty.Drain();
  const std::size_t left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos) << "the alternate screen was not left";
  const std::string after = out.substr(left);
  EXPECT_EQ(Count(after, "PROGRAM STOPPED"), 1u);
  EXPECT_NE(after.find("\x1b[97m\x1b[44m"), std::string::npos) << "white on blue";
  EXPECT_EQ(Count(after, "\r\n"), 25u);
  // It ends in plain colours on a fresh line, for the shell's prompt.
  EXPECT_EQ(after.substr(after.size() - 2), "\r\n");
  EXPECT_NE(after.find("\x1b(B\x1b[m\r"), std::string::npos) << "plain colours before the line end";
  pty.platform().Restore();
  EXPECT_EQ(pty.Drain(), "") << "a second restore writes nothing";
}

TEST(FinalFrame, ACleanedLastScreenLeavesTheOneBeforeIt) {
  TextScreen shown;
  shown.Write("   *  *  *  F I N I S H  *  *  *   ");
  TextScreen cleared;
  cleared.SetBackground(1);
  cleared.ClearWindow();
  TextScreen stop;
  stop.Write("PROGRAM STOPPED");
  const struct {
    const char* name;
    const TextScreen& current;
    const TextScreen& presented;
    const TextScreen& expected;
  } cases[] = {
      {"cleared after the finish screen", cleared, shown, shown},
      {"a stop drawn after the finish screen", stop, shown, stop},
      {"cleared with nothing shown before", cleared, TextScreen(), cleared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(&ScreenToLeave(c.current, c.presented), &c.expected);
  }
}

TEST(FinalFrame, AProgramEndingOnAClearedScreenLeavesWhatWasShown) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Screen().GotoXY(18, 7);
  Screen().Write("should now run VIRMOO3.3");
  pty.platform().Present();
  Screen().SetBackground(1);
  Screen().ClearWindow();
  pty.platform().Restore();
  const std::string out = pty.Drain();
  const std::size_t left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos) << "the alternate screen was not left";
  EXPECT_EQ(Count(out.substr(left), "should now run VIRMOO3.3"), 1u);
}

TEST(FinalFrame, DrawnInPlaceWithoutAnAlternateScreen) {
  PtyTerminal pty("linux", 80, 25);
  Screen().GotoXY(18, 22);
  Screen().Write("PROGRAM STOPPED");
  pty.platform().Restore();
  const std::string out = pty.Drain();
  EXPECT_EQ(Count(out, "PROGRAM STOPPED"), 1u) << "drawn once, where it stays";
  EXPECT_LT(Count(out, "\r\n"), 25u) << "not written a second time as lines";
}

}  // namespace
