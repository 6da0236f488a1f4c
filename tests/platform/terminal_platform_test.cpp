#include "common/platform/terminal_platform.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "common/platform/cp437.h"
#include "tests/platform/pty_terminal.h"
#include "tests/platform/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Up to count codes, waiting at most a second for them, so a lost key fails the test
// instead of hanging it.
std::vector<int> ReadCodes(Platform& p, std::size_t count) {
  std::vector<int> codes;
  const auto give_up = Clock::now() + 1s;
  while (codes.size() < count && Clock::now() < give_up) {
    if (p.KeyWaiting()) codes.push_back(p.ReadKey());
  }
  return codes;
}

TEST(TerminalKeysFromPty, ArriveAsKeyboardCodes) {
  PtyTerminal pty("xterm-256color", 80, 25);
  const struct {
    std::string bytes;
    std::vector<int> codes;
  } cases[] = {
      {"\x1b[A", {0, 72}},    {"\x1bOA", {0, 72}},   {"\x1b[B", {0, 80}},     {"\x1b[D", {0, 75}},
      {"\x1b[C", {0, 77}},    {"\x1b[H", {0, 71}},   {"\x1b[F", {0, 79}},     {"\x1b[5~", {0, 73}},
      {"\x1b[6~", {0, 81}},   {"\x1b[2~", {0, 82}},  {"\x1b[3~", {0, 83}},    {"\x1bOP", {0, 59}},
      {"\x1bOS", {0, 62}},    {"\x1b[15~", {0, 63}}, {"\x1b[21~", {0, 68}},   {"\r", {13}},
      {"\x7f", {8}},          {"\x08", {8}},         {"\t", {9}},             {"\x03", {3}},
      {"\x1a", {26}},         {"\x1c", {28}},        {"\x13\x11", {19, 17}},  {"\xc3\xa4", {0x84}},
      {"a1", {'a', '1'}},     {"\x1b[99~x", {'x'}},  {"\xe2\x82\xac" "b", {'b'}},
      // the numeric keypad in application mode
      {"\x1bOp\x1bOq\x1bOu\x1bOy\x1bOn\x1bOM", {'0', '1', '5', '9', '.', 13}},
      {"\x1bOk\x1bOm", {'+', '-'}},
  };
  for (const auto& c : cases) {
    pty.Type(c.bytes);
    EXPECT_EQ(ReadCodes(pty.platform(), c.codes.size()), c.codes) << "typed " << c.bytes.substr(1);
    EXPECT_FALSE(pty.platform().KeyWaiting()) << "left over after " << c.bytes.substr(1);
  }
}

TEST(TerminalKeysFromPty, EscapeAloneArrivesAtOnce) {
  PtyTerminal pty("xterm-256color", 80, 25);
  pty.Type("\x1b");
  const auto start = Clock::now();
  EXPECT_EQ(pty.platform().ReadKey(), 27);
  EXPECT_LT(Clock::now() - start, 200ms);
}

TEST(TerminalKeysFromPty, KeyWaitingKeepsTheKey) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Platform& p = pty.platform();
  EXPECT_FALSE(p.KeyWaiting());
  pty.Type("x\x1bOP");
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_EQ(p.ReadKey(), 'x');
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_EQ(p.ReadKey(), 0);
  EXPECT_TRUE(p.KeyWaiting());  // the scan code of the extended key is still to come
  EXPECT_EQ(p.ReadKey(), 59);
  EXPECT_FALSE(p.KeyWaiting());
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

TEST(TerminalWaits, BlockInsteadOfSpinning) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Platform& p = pty.platform();
  // ReadKey sleeps until the key comes.
  std::thread typist([&] {
    std::this_thread::sleep_for(300ms);
    pty.Type("k");
  });
  double cpu = ThreadCpuMs();
  EXPECT_EQ(p.ReadKey(), 'k');
  typist.join();
  EXPECT_LT(ThreadCpuMs() - cpu, 3.0);  // 1% of the 300 ms
  // A clock loop of key checks and pauses, as at a prompt.
  cpu = ThreadCpuMs();
  const auto start = Clock::now();
  while (Clock::now() - start < 400ms) {
    if (p.KeyWaiting()) p.ReadKey();
    p.Pause(20);
  }
  EXPECT_LT(ThreadCpuMs() - cpu, 4.0);  // 1% of the 400 ms
  // Even a loop of nothing but key checks is slowed down to a few calls per 10 ms.
  int calls = 0;
  const auto spin_start = Clock::now();
  while (Clock::now() - spin_start < 200ms) {
    p.KeyWaiting();
    ++calls;
  }
  EXPECT_LT(calls, 60);
}

// The timed key wait sleeps until a key comes or its time is up, and leaves the key to
// be read; a termination signal ends it like any other wait.
TEST(TerminalWaits, WaitForKeyEndsAtTheKeyOrAtItsTime) {
  PtyTerminal pty("xterm-256color", 80, 25);
  Platform& p = pty.platform();
  double cpu = ThreadCpuMs();
  auto start = Clock::now();
  EXPECT_FALSE(p.WaitForKey(300));
  EXPECT_GE(Clock::now() - start, 300ms);
  EXPECT_LT(ThreadCpuMs() - cpu, 3.0);  // 1% of the 300 ms
  std::thread typist([&] {
    std::this_thread::sleep_for(100ms);
    pty.Type("\x1bOP");
  });
  start = Clock::now();
  EXPECT_TRUE(p.WaitForKey(5000));
  EXPECT_LT(Clock::now() - start, 1s) << "woken by the key, not by the time";
  typist.join();
  EXPECT_EQ(p.ReadKey(), 0);
  EXPECT_TRUE(p.WaitForKey(5000)) << "the scan code of the extended key still waits";
  EXPECT_EQ(p.ReadKey(), 59);
  raise(SIGTERM);
  start = Clock::now();
  EXPECT_THROW(p.WaitForKey(5000), ProgramExit);
  EXPECT_LT(Clock::now() - start, 1s);
}

TEST(TerminalWaits, PauseLastsItsTimeAndCountsTowardsTheTone) {
  TempDir dir;
  const std::string log = dir / "sound.log";
  {
    PtyTerminal pty("xterm-256color", 80, 25, SoundSetting{SoundSetting::Kind::kLog, log});
    Platform& p = pty.platform();
    p.ToneOn(293);
    const auto start = Clock::now();
    p.Pause(120);
    EXPECT_GE(Clock::now() - start, 120ms);
    EXPECT_LT(Clock::now() - start, 400ms);
    p.ToneOff();
    Screen().WriteChar(7);  // the bell character on the screen
    p.ToneOn(150);
    p.Pause(30);  // the program ends while the tone sounds: the end switches it off
  }
  EXPECT_EQ(TempDir::Read(log), "tone 293 120\nbell\ntone 150 30\n");
}

TEST(TerminalSignals, TerminationEndsTheWaitWithExitCodeZero) {
  PtyTerminal pty("xterm-256color", 80, 25);
  for (int sig : {SIGTERM, SIGHUP}) {
    raise(sig);
    try {
      pty.platform().ReadKey();
      ADD_FAILURE() << "ReadKey returned after signal " << sig;
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
  }
}

TEST(TerminalSignals, ATerminalThatGoesAwayEndsTheWait) {
  PtyTerminal pty("xterm-256color", 80, 25);
  pty.HangUp();
  const auto start = Clock::now();
  EXPECT_THROW(pty.platform().ReadKey(), ProgramExit);
  EXPECT_LT(Clock::now() - start, 1s);
}

TEST(TerminalSignals, InterruptKeysSignalsAreIgnored) {
  PtyTerminal pty("xterm-256color", 80, 25);
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE}) raise(sig);  // the test survives
  pty.Type("z");
  EXPECT_EQ(pty.platform().ReadKey(), 'z');
}

TEST(LoopsPerMs, ParsesTheSetting) {
  const struct {
    const char* value;
    std::uint16_t loops;
  } cases[] = {{nullptr, 600}, {"", 600},    {"0", 0},      {"195", 195},   {"65535", 65535},
               {"65536", 600}, {"-1", 600},  {"+5", 600},   {" 5", 600},    {"12x", 600},
               {"fast", 600},  {"3394", 3394}};
  for (const auto& c : cases) EXPECT_EQ(ParseLoopsPerMs(c.value), c.loops) << (c.value ? c.value : "(unset)");
}

}  // namespace

// A terminal that cannot place the cursor is refused like one of no known type, before
// anything is drawn on it: the program says why and ends instead of garbling the screens.
TEST(TerminalTypes, OnlyTerminalsThatPlaceTheCursorAreDriven) {
  const struct {
    const char* term;
    const char* refusal;  // nullptr: driven
  } cases[] = {
      {"dumb", "the terminal of type 'dumb' cannot place the cursor"},
      // A type of no known description is refused the same way; curses keeps a little
      // memory for it that it never frees, so that case runs in a process of its own
      // (tests/e2e/options.sh).
      {"xterm-256color", nullptr},
      {"linux", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    TerminalOptions options;
    options.in_fd = slave;
    options.out_fd = slave;
    options.term = c.term;
    options.sound = {SoundSetting::Kind::kOff, ""};
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    std::string refusal;
    try {
      TerminalPlatform platform(options);
    } catch (const std::runtime_error& e) {
      refusal = e.what();
    }
    if (c.refusal) {
      EXPECT_EQ(refusal, c.refusal);
      // The terminal is left as it was found: its modes, and nothing written to it.
      termios after{};
      ASSERT_EQ(tcgetattr(slave, &after), 0);
      EXPECT_EQ(after.c_iflag, before.c_iflag);
      EXPECT_EQ(after.c_oflag, before.c_oflag);
      EXPECT_EQ(after.c_lflag, before.c_lflag);
      EXPECT_EQ(after.c_cflag, before.c_cflag);
      const int flags = fcntl(master, F_GETFL);
      fcntl(master, F_SETFL, flags | O_NONBLOCK);
      char byte;
      EXPECT_EQ(read(master, &byte, 1), -1);
    } else {
      EXPECT_EQ(refusal, "");
    }
    close(slave);
    close(master);
  }
}
