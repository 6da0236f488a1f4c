#define NCURSES_WIDECHAR 1
#include "common/platform/terminal_platform.h"

#include <ncurses.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/platform/cp437.h"
#include "common/platform/device_inspection.h"
#include "common/platform/device_paths.h"
#include "common/platform/final_frame.h"
#include "common/platform/terminal_colours.h"
#include "common/platform/terminal_display.h"
#include "common/platform/terminal_input.h"
#include "common/platform/terminal_keys.h"
#include "common/platform/terminal_signals.h"

namespace {
// A program that asks for a key again and again without pausing is slowed to this.
constexpr int kIdleCheckWaitMs = 10;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
}
}  // namespace

struct TerminalPlatform::Curses {
  SCREEN* screen = nullptr;
  FILE* in = nullptr;
  FILE* out = nullptr;
  ~Curses() {
    if (screen) delscreen(screen);
    if (in) std::fclose(in);
    if (out) std::fclose(out);
  }
};

TerminalPlatform::TerminalPlatform(const TerminalOptions& options)
    : curses_(std::make_unique<Curses>()),
      in_fd_(options.in_fd),
      out_fd_(options.out_fd),
      loops_per_ms_(ParseLoopsPerMs(std::getenv("VIRMO_LOOPS_PER_MS"))) {
  if (!isatty(in_fd_) || !isatty(out_fd_))
    throw std::runtime_error("standard input and output must be a terminal");
  const bool utf8 = EnsureUtf8Locale();
  std::string term = options.term;
  if (term.empty() && std::getenv("TERM")) term = std::getenv("TERM");
  if (term.empty()) throw std::runtime_error("the terminal type is not known: TERM is not set");

  TerminalRescue rescue;
  rescue.in_fd = in_fd_;
  rescue.out_fd = out_fd_;
  rescue.has_modes = tcgetattr(in_fd_, &rescue.modes) == 0;
  // Before curses starts, so that it finds the suspend signal ignored and leaves it
  // alone instead of switching its own handler in and out around every update.
  InstallTerminalSignals(rescue);

  curses_->in = fdopen(dup(in_fd_), "r");
  curses_->out = fdopen(dup(out_fd_), "w");
  if (curses_->in && curses_->out) curses_->screen = newterm(term.c_str(), curses_->out, curses_->in);
  if (!curses_->screen) {
    RemoveTerminalSignals();
    throw std::runtime_error("cannot drive the terminal of type '" + term + "'");
  }
  set_term(curses_->screen);
  // Every screen is drawn by placing the cursor; a terminal that cannot (TERM=dumb, a
  // printing terminal) would show the screens as one garbled stream of text. Nothing
  // has been sent to it yet; only its modes, which curses set up, are put back.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
    if (rescue.has_modes) tcsetattr(in_fd_, TCSANOW, &rescue.modes);
    RemoveTerminalSignals();
    throw std::runtime_error("the terminal of type '" + term + "' cannot place the cursor");
  }
  // Until the screen has once been left and taken up again, curses writes its output at
  // every cursor move, so that a screen went out in a write a row. Left and taken up
  // here, before the keys' modes are set and anything is drawn, every later update goes
  // out in one write.
  endwin();
  doupdate();
  input_ = std::make_unique<TerminalInput>(in_fd_, TerminalInputEvents{[this] { HandleSignals(); },
                                                                       [this] { Resize(false); }});
  display_ = std::make_unique<TerminalDisplay>(out_fd_, utf8);
  input_->DropKeys(display_->TooSmall());
  SetTerminalResetSequence(display_->ResetSequence());
  active_ = true;
  sound_ = MakeSoundOutput(options.sound, [this] {
    if (active_) beep();
  });
}

TerminalPlatform::~TerminalPlatform() { Restore(); }

int TerminalPlatform::ColourMode() const { return display_->ColourMode(); }

void TerminalPlatform::Restore() {
  if (!active_) return;
  sound_->ToneOff();  // a log gets its line for a tone cut short by the end
  sound_ = std::make_unique<SilentSound>();
  // The screen the program ends on stays on the terminal, as it did on the console.
  // Without an alternate screen curses draws on the normal one, which keeps it; with one,
  // the screen is written again once curses has left it.
  const TextScreen& leave = ScreenToLeave(Screen(), diff_.Flushed());
  if (!display_->HasAlternateScreen() && &leave == &Screen()) Render();
  display_->Close(leave);
  RemoveTerminalSignals();
  curses_.reset();
  active_ = false;
}

void TerminalPlatform::Present() {
  if (SignalsPending()) HandleSignals();
  Render();
}

void TerminalPlatform::Render() {
  if (!active_) return;
  if (display_->TooSmall()) {
    display_->ShowSizeNoticeOnce();
    return;
  }
  diff_.Flush(Screen(), *display_);
}

void TerminalPlatform::HandleSignals() {
  const PendingSignals pending = TakePendingSignals();
  if (pending.resize) Resize(true);
  if (pending.terminate) throw ProgramExit{0};
}

void TerminalPlatform::Resize(bool query_size) {
  if (!active_) return;
  display_->Resize(query_size);
  input_->DropKeys(display_->TooSmall());
  diff_.Invalidate();
  Render();
}

void TerminalPlatform::WaitForInput(int ms) {
  // The terminal has gone away: there is nobody left to serve.
  if (input_->Wait(ms, true) == TerminalInput::WaitResult::kHangUp && !input_->TryRead()) throw ProgramExit{0};
}

int TerminalPlatform::ReadKey() {
  idle_checks_ = 0;
  while (!input_->HasKey()) {
    Present();
    if (input_->TryRead()) continue;
    WaitForInput(-1);
  }
  return input_->TakeKey();
}

bool TerminalPlatform::KeyWaiting() {
  Present();
  input_->ReadAvailable();
  if (input_->HasKey()) {
    idle_checks_ = 0;
    return true;
  }
  if (++idle_checks_ > 1) {
    if (input_->Wait(kIdleCheckWaitMs, true) == TerminalInput::WaitResult::kHangUp) throw ProgramExit{0};
    input_->ReadAvailable();
  }
  return input_->HasKey();
}

bool TerminalPlatform::WaitForKey(unsigned ms) {
  Present();
  idle_checks_ = 0;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::milliseconds(ms);
  for (;;) {
    input_->ReadAvailable();
    if (input_->HasKey()) break;
    const int left = MsLeft(deadline);
    if (left <= 0) break;
    WaitForInput(left);
  }
  sound_->Paused(static_cast<unsigned>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
  return input_->HasKey();
}

void TerminalPlatform::Pause(unsigned ms) {
  Present();
  idle_checks_ = 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (int left = MsLeft(deadline); left > 0; left = MsLeft(deadline)) input_->Wait(left, false);
  sound_->Paused(ms);
}

DateTime TerminalPlatform::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(ts.tv_nsec / 10000000)};
}

std::unique_ptr<Device> TerminalPlatform::OpenDevice(std::string_view name) {
  const auto where = ResolveDevicePath(name);
  if (!where) return nullptr;
  return OpenPathDevice(*where);
}

std::unique_ptr<Device> TerminalPlatform::OpenDeviceWithoutWaiting(std::string_view name) {
  const auto where = ResolveDevicePath(name);
  if (!where) return nullptr;
  return OpenPathDevice(*where, DeviceTimeouts{kQuickOpen, DeviceTimeouts{}.write});
}

bool TerminalPlatform::PortIsPrinterDrawerPort(std::string_view name) {
  const auto where = ResolveDevicePath(name);
  return where && where->kind == DeviceKind::kPrinterDrawerPort;
}

std::string TerminalPlatform::DeviceFault(std::string_view name) {
  // A device whose open ran out of time is not waited for a second time.
  const auto where = ResolveDevicePath(name);
  if (where && LastOpenTimedOut(where->path))
    return where->path + ": no answer within " + std::to_string(DeviceTimeouts{}.open.count()) + " ms";
  return DeviceFaultLine(InspectDevice(name));
}
