#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "common/platform/cp437.h"
#include "tests/platform/pty_terminal.h"
#include "tests/support/proc_counter.h"

namespace {

// Code points of a UTF-8 byte string; throws on a malformed sequence.
std::u32string DecodeUtf8(const std::string& bytes) {
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) throw std::runtime_error("bad UTF-8");
    char32_t ch = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    out += ch;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(TerminalRender, EveryByteShowsAsAGlyphNeverAsAControl) {
  PtyTerminal pty("xterm-256color", 80, 25);
  for (int b = 0; b < 256; ++b) Screen().Put(1 + b % 64, 2 + b / 64, Cell{static_cast<std::uint8_t>(b), 0x1F});
  const std::string out = pty.Present();
  for (int b = 1; b < 256; ++b) {
    EXPECT_TRUE(Contains(out, Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(b))))) << "byte " << b;
  }
  // What reaches the terminal besides the glyphs is its own control sequences and cursor
  // movement: no bell, no shift-out, no C1 control, nothing a data byte could have become.
  for (char32_t ch : DecodeUtf8(out)) {
    const bool allowed_control = ch == 0x1B || ch == '\r' || ch == '\n' || ch == '\b' || ch == '\t';
    EXPECT_FALSE(ch < 0x20 && !allowed_control) << "control " << int(ch);
    EXPECT_FALSE(ch >= 0x7F && ch < 0xA0) << "control " << int(ch);
  }
}

TEST(TerminalRender, SendsOnlyWhatChanged) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Screen().SetBackground(1);
  Screen().SetForeground(15);
  Screen().ClearWindow();
  Screen().Write("\xC9\xCD\xCD\xBB");
  const std::string first = pty.Present();
  EXPECT_TRUE(Contains(first, "\u2554\u2550\u2550\u2557"));
  EXPECT_TRUE(Contains(first, "\x1b[44m"));  // the blue screen
  EXPECT_EQ(pty.Present(), "");    // nothing changed, nothing sent
  Screen().GotoXY(40, 12);
  Screen().WriteChar('7');
  const std::string one = pty.Present();
  EXPECT_TRUE(Contains(one, "7"));
  EXPECT_LT(one.size(), 40u) << one.substr(1);
  // Writing the same character again changes no cell; only the cursor moves.
  Screen().GotoXY(40, 12);
  Screen().WriteChar('7');
  EXPECT_FALSE(Contains(pty.Present(), "7"));
}

// A waiting screen that rewrites its clock with the same time and puts the cursor back
// in its box before every wait costs the terminal nothing; a turned minute costs its
// cell and the cursor's way back.
// The write calls this process has made, as the kernel counts them; -1 where it does not.
long WriteCalls() { return ProcCounter("/proc/self/io", "syscw:"); }

// A framed screen moves the cursor on every row; it still reaches the terminal in a
// few large writes, not in a write a row (over a network, a packet a row).
TEST(TerminalRender, AScreenGoesOutInAFewWritesNotOneARow) {
  PtyTerminal pty("xterm-256color", 80, 25);
  if (WriteCalls() < 0) GTEST_SKIP() << "the kernel counts no write calls here";
  Screen().SetBackground(1);
  Screen().SetForeground(15);
  Screen().ClearWindow();
  for (int row = 1; row <= 25; ++row) {
    Screen().GotoXY(1, row);
    Screen().Write("\xBA");
    Screen().GotoXY(30, row);
    Screen().Write("\xB3 text \xB3");
    Screen().GotoXY(80, row);
    Screen().Write("\xBA");
  }
  const long before = WriteCalls();
  const std::string out = pty.Present();
  const long writes = WriteCalls() - before;
  ASSERT_TRUE(Contains(out, " text "));
  // The update, and the cursor's own sequences, which curses writes as they are set.
  EXPECT_LE(writes, 4 + static_cast<long>(out.size() / 2048)) << writes << " writes for " << out.size() << " bytes";
}

TEST(TerminalRender, AClockPassThatChangesNoCellSendsNothing) {
  PtyTerminal pty("xterm-256color", 80, 25);
  auto clock_pass = [&](const char* minute) {
    Screen().SetCursorVisible(false);
    Screen().SetWindowRect(1, 1, 80, 25);
    Screen().GotoXY(59, 1);
    Screen().Write(std::string(" 5 Jan 94 \xCD  9\xF7") + minute + " ");
    Screen().SetCursorVisible(true);
    Screen().SetWindowRect(35, 3, 36, 3);
    pty.platform().WaitForKey(20);
    return pty.Drain();
  };
  Screen().SetBackground(1);
  Screen().SetForeground(15);
  Screen().ClearWindow();
  EXPECT_NE(clock_pass("07"), "");
  for (int pass = 0; pass < 5; ++pass) EXPECT_EQ(clock_pass("07"), "") << "pass " << pass;
  const std::string turned = clock_pass("08");
  EXPECT_TRUE(Contains(turned, "8")) << turned.substr(1);
  EXPECT_TRUE(Contains(turned, "\x1b[3;35H")) << turned.substr(1);
  EXPECT_FALSE(Contains(turned, "Jan")) << "the cells that stayed are not sent again";
}

TEST(TerminalRender, ColoursOnSixteenAndEightColourTerminals) {
  const struct {
    const char* term;
    int mode;
    std::uint8_t attr;
    std::vector<std::string> sequences;
  } cases[] = {
      // yellow (14) on blue: a bright foreground of its own
      {"xterm-256color", 16, 0x1E, {"\x1b[93m", "\x1b[44m"}},
      // light grey on red, black on cyan
      {"xterm-256color", 16, 0x47, {"\x1b[37m", "\x1b[41m"}},
      {"xterm-256color", 16, 0x30, {"\x1b[30m", "\x1b[46m"}},
      // brown (6) is the terminal's yellow; magenta background
      {"xterm-256color", 16, 0x56, {"\x1b[33m", "\x1b[45m"}},
      // the Linux console: bright as bold brown, light grey background
      {"linux", 8, 0x7E, {"\x1b[33m", "\x1b[47m"}},
      {"linux", 8, 0x12, {"\x1b[32m", "\x1b[44m"}},
  };
  // Bold may come alone or within a combined attribute sequence ("\e[0;10;1m").
  const std::regex bold("\x1b\\[([0-9]*;)*1m");
  for (const auto& c : cases) {
    PtyTerminal pty(c.term, 80, 25);
    EXPECT_EQ(pty.platform().ColourMode(), c.mode) << c.term;
    Screen().Put(10, 10, Cell{'Q', c.attr});
    pty.Present();
    Screen().Put(10, 10, Cell{'W', c.attr});
    const std::string out = pty.Present();
    EXPECT_EQ(std::regex_search(out, bold), (c.attr & 0x08) != 0 && c.mode == 8) << c.term << " " << out.substr(1);
    for (const std::string& s : c.sequences) {
      EXPECT_TRUE(Contains(out, s)) << c.term << " attr " << int(c.attr) << " lacks " << s.substr(1) << " in "
                                    << out.substr(1);
    }
  }
}

TEST(TerminalRender, CursorHiddenAndShownAtItsCell) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Screen().SetCursorVisible(false);
  EXPECT_TRUE(Contains(pty.Present(), "\x1b[?25l"));
  Screen().SetCursorVisible(true);
  Screen().GotoXY(10, 5);
  const std::string out = pty.Present();
  EXPECT_TRUE(Contains(out, "\x1b[?25h") || Contains(out, "\x1b[?12l\x1b[?25h"));
  EXPECT_TRUE(Contains(out, "\x1b[5;10H")) << out.substr(1);
}

TEST(TerminalRender, SmallTerminalShowsANoticeUntilResized) {
  PtyTerminal pty("xterm-256color", 70, 20);
  Screen().Write("\xC9\xCD\xBB");
  const std::string small = pty.Present();
  EXPECT_TRUE(Contains(small, "Please enlarge the terminal to 80 x 25"));
  EXPECT_TRUE(Contains(small, "It has 70 x 20 now."));
  EXPECT_FALSE(Contains(small, "\u2554"));
  pty.Type("x");  // typed while nobody can see the screen: dropped
  EXPECT_FALSE(pty.platform().KeyWaiting());
  pty.Resize(80, 25);
  raise(SIGWINCH);
  const std::string resized = pty.Present();
  EXPECT_TRUE(Contains(resized, "\u2554\u2550\u2557"));
  pty.Type("y");
  EXPECT_EQ(pty.platform().ReadKey(), 'y');
}

}  // namespace
