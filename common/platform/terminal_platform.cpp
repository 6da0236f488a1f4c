#define NCURSES_WIDECHAR 1
#include "common/platform/terminal_platform.h"

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/platform/cp437.h"
#include "common/platform/device_paths.h"
#include "common/platform/final_frame.h"
#include "common/platform/terminal_colours.h"
#include "common/platform/terminal_keys.h"
#include "common/platform/terminal_signals.h"

namespace {
// Esc must feel immediate, yet the bytes of a cursor key sent in one burst still parse.
constexpr int kEscapeDelayMs = 25;
// A program that asks for a key again and again without pausing is slowed to this.
constexpr int kIdleCheckWaitMs = 10;

bool IsUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

std::string TermCapability(const char* name) {
  const char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string ColourSequence(const char* capability, int colour) {
  const std::string pattern = TermCapability(capability);
  if (pattern.empty()) return {};
  const char* sequence = tiparm(pattern.c_str(), colour);
  return sequence ? sequence : "";
}

// Writes all of the bytes unless the terminal fails (it may have gone away).
void WriteToTerminal(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}
}  // namespace

std::uint16_t ParseLoopsPerMs(const char* value) {
  if (!value || !*value) return kDefaultLoopsPerMs;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(value, &end, 10);
  if (errno != 0 || *end != '\0' || n < 0 || n > 65535 || *value == '-' || *value == '+' || *value == ' ')
    return kDefaultLoopsPerMs;
  return static_cast<std::uint16_t>(n);
}

bool EnsureUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (IsUtf8Locale()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) && IsUtf8Locale()) return true;
  }
  return false;
}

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
  utf8_ = EnsureUtf8Locale();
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
  raw();  // Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys, not as signals
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  // Updates are small and never worth breaking off for a key; skipping the look for
  // typed-ahead keys saves two system calls per update.
  typeahead(-1);
  for (const ExtraKeySequence& extra : ExtraKeySequences()) {
    const std::string sequence(extra.sequence);
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), extra.curses_key);
  }
  // Terminfo may name the keypad's application sequences as keys of its own (kpZRO,
  // kpADD, ...); they are the keypad's characters all the same.
  for (const char letter : std::string_view("pqrstuvwxyjklmnoMX")) {
    const std::string sequence = std::string("\x1bO") + letter;
    const int code = key_defined(sequence.c_str());
    if (code > 0) keypad_keys_[code] = TranslateKeypadKey(letter);
  }
  SetUpColours();
  SetUpLastFrameLook();
  too_small_ = LINES < TextScreen::kRows || COLS < TextScreen::kColumns;

  SetTerminalResetSequence(TermCapability("sgr0") + TermCapability("cnorm") + TermCapability("rmcup"));
  active_ = true;
  sound_ = MakeSoundOutput(options.sound, [this] {
    if (active_) beep();
  });
}

TerminalPlatform::~TerminalPlatform() { Restore(); }

void TerminalPlatform::Restore() {
  if (!active_) return;
  sound_->ToneOff();  // a log gets its line for a tone cut short by the end
  sound_ = std::make_unique<SilentSound>();
  // The screen the program ends on stays on the terminal, as it did on the console.
  // Without an alternate screen curses draws on the normal one, which keeps it; with one,
  // the screen is written again once curses has left it.
  TextScreen presented;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      presented.Put(column, row, shown_[(row - 1) * TextScreen::kColumns + (column - 1)]);
    }
  }
  const TextScreen& leave = ScreenToLeave(Screen(), presented);
  std::string last_frame;
  if (alternate_screen_) {
    last_frame = FinalFrameBytes(leave, last_frame_look_);
  } else if (&leave == &Screen()) {
    Render();
  }
  curs_set(1);
  endwin();
  WriteToTerminal(out_fd_, last_frame);
  RemoveTerminalSignals();
  curses_.reset();
  active_ = false;
}

void TerminalPlatform::SetUpColours() {
  colour_mode_ = 0;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
    colour_mode_ = 16;
    // Cells never use pair 0; leaving it to the terminal's own colours makes the reset
    // after every update one short sequence.
    use_default_colors();
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        const CellColours colours = ColoursOf(static_cast<std::uint8_t>(bg << 4 | fg), 16);
        init_pair(static_cast<short>(1 + bg * 16 + fg), colours.foreground, colours.background);
      }
    }
  } else if (COLOR_PAIRS >= 8 * 8) {
    // Pair 0 is fixed to the terminal's own colours, grey on black on the consoles with
    // only 64 pairs, so that combination takes it.
    colour_mode_ = 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        const int pair = bg * 8 + (fg ^ 7);
        if (pair != 0) init_pair(static_cast<short>(pair), kPcToTerminalColour[fg], kPcToTerminalColour[bg]);
      }
    }
  }
}

void TerminalPlatform::SetUpLastFrameLook() {
  alternate_screen_ = !TermCapability("smcup").empty();
  TerminalLook& look = last_frame_look_;
  look.colour_mode = colour_mode_;
  look.utf8 = utf8_;
  look.reset = TermCapability("sgr0");
  look.bold = TermCapability("bold");
  look.reverse = TermCapability("rev");
  if (colour_mode_ == 0) return;
  for (int colour = 0; colour < colour_mode_; ++colour) {
    look.foreground[static_cast<std::size_t>(colour)] = ColourSequence("setaf", colour);
  }
  for (int colour = 0; colour < 8; ++colour) {
    look.background[static_cast<std::size_t>(colour)] = ColourSequence("setab", colour);
  }
}

void TerminalPlatform::DrawCell(int column, int row, const Cell& cell) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  const CellColours colours = ColoursOf(cell.attr, colour_mode_);
  attr_t attrs = A_NORMAL;
  if (colours.bold) attrs |= A_BOLD;
  if (colours.reverse) attrs |= A_REVERSE;
  short pair = 0;
  if (colour_mode_ == 16) {
    pair = static_cast<short>(1 + bg * 16 + fg);
  } else if (colour_mode_ == 8) {
    pair = static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
  }
  wchar_t glyph[2] = {static_cast<wchar_t>(utf8_ ? Cp437ToUnicode(cell.ch)
                                                 : static_cast<unsigned char>(Cp437ToAscii(cell.ch))),
                      L'\0'};
  cchar_t cc;
  setcchar(&cc, glyph, attrs, pair, nullptr);
  mvwadd_wchnstr(stdscr, row - 1, column - 1, &cc, 1);
}

void TerminalPlatform::ShowSizeNotice() {
  werase(stdscr);
  const std::string lines[2] = {"Please enlarge the terminal to 80 x 25 characters.",
                                "It has " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now."};
  for (int i = 0; i < 2; ++i) {
    const int length = std::min<int>(static_cast<int>(lines[i].size()), COLS);
    mvwaddnstr(stdscr, std::max(0, LINES / 2 - 1 + i), std::max(0, (COLS - length) / 2), lines[i].c_str(),
               length);
  }
  curs_set(0);
  cursor_state_ = 0;
  wrefresh(stdscr);
  notice_shown_ = true;
}

void TerminalPlatform::PlaceCursor() {
  const TextScreen& screen = Screen();
  const int visible = screen.CursorVisible() ? 1 : 0;
  if (visible != cursor_state_) {
    curs_set(visible);
    cursor_state_ = visible;
  }
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
}

void TerminalPlatform::Present() {
  if (SignalsPending()) HandleSignals();
  Render();
}

void TerminalPlatform::Render() {
  if (!active_) return;
  if (too_small_) {
    if (!notice_shown_) ShowSizeNotice();
    return;
  }
  const TextScreen& screen = Screen();
  if (!full_redraw_ && screen.Version() == presented_version_) return;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = shown_[(row - 1) * TextScreen::kColumns + (column - 1)];
      if (full_redraw_ || cell != shown) {
        DrawCell(column, row, cell);
        shown = cell;
      }
    }
  }
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
  full_redraw_ = false;
  presented_version_ = screen.Version();
}

void TerminalPlatform::HandleSignals() {
  const PendingSignals pending = TakePendingSignals();
  if (pending.resize) Resize(true);
  if (pending.terminate) throw ProgramExit{0};
}

void TerminalPlatform::Resize(bool query_size) {
  if (!active_) return;
  winsize size{};
  // resize_term, not resizeterm: the latter queues a KEY_RESIZE that would bring us back.
  if (query_size && ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  too_small_ = LINES < TextScreen::kRows || COLS < TextScreen::kColumns;
  notice_shown_ = false;
  full_redraw_ = true;
  werase(stdscr);
  clearok(curscr, TRUE);
  Render();
}

void TerminalPlatform::Queue(const std::vector<int>& codes) {
  if (too_small_) return;  // nobody can see what the key would do
  pending_.insert(pending_.end(), codes.begin(), codes.end());
}

void TerminalPlatform::SkipUnknownSequence(int introducer) {
  // A sequence that curses did not recognise would otherwise type "[24~" into a field;
  // the numeric keypad's own sequences give their keys.
  wint_t ch;
  if (introducer == 'O') {
    if (wget_wch(stdscr, &ch) == OK) Queue(TranslateKeypadKey(static_cast<int>(ch)));
    return;
  }
  for (int i = 0; i < 32; ++i) {
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR || r == KEY_CODE_YES || (ch >= 0x40 && ch <= 0x7E)) return;
  }
}

bool TerminalPlatform::TryRead() {
  // Curses keeps bytes of its own only after it returned a key; otherwise a look at the
  // terminal is enough, and much cheaper for a clock loop that asks many times a second.
  if (!curses_may_hold_input_) {
    pollfd p{in_fd_, POLLIN, 0};
    if (poll(&p, 1, 0) == 0) return false;
  }
  wint_t ch;
  const int r = wget_wch(stdscr, &ch);
  curses_may_hold_input_ = r != ERR;
  if (r == ERR) return false;
  if (r == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {  // curses noticed the new size itself
      Resize(false);
    } else if (const auto keypad = keypad_keys_.find(static_cast<int>(ch)); keypad != keypad_keys_.end()) {
      Queue(keypad->second);
    } else {
      Queue(TranslateTerminalKey(TerminalKeyKind::kFunctionKey, static_cast<int>(ch)));
    }
    return true;
  }
  if (ch == 27) {
    wint_t next;
    const int r2 = wget_wch(stdscr, &next);
    if (r2 == OK && (next == '[' || next == 'O')) {
      SkipUnknownSequence(static_cast<int>(next));
      return true;
    }
    Queue({27});
    if (r2 != ERR) {
      Queue(TranslateTerminalKey(r2 == KEY_CODE_YES ? TerminalKeyKind::kFunctionKey : TerminalKeyKind::kCharacter,
                                 static_cast<int>(next)));
    }
    return true;
  }
  Queue(TranslateTerminalKey(TerminalKeyKind::kCharacter, static_cast<int>(ch)));
  return true;
}

TerminalPlatform::WaitResult TerminalPlatform::Wait(int timeout_ms, bool watch_input) {
  pollfd fds[2];
  int count = 0;
  if (watch_input) fds[count++] = {in_fd_, POLLIN, 0};
  const int wake_index = count;
  fds[count++] = {SignalWakeFd(), POLLIN, 0};
  const int r = poll(fds, static_cast<nfds_t>(count), timeout_ms);
  if (r < 0 || (fds[wake_index].revents & POLLIN)) HandleSignals();
  if (r <= 0 || !watch_input) return WaitResult::kNothing;
  // A hung-up terminal also reports readable; what it still holds is read before giving up.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return WaitResult::kHangUp;
  if (fds[0].revents & POLLIN) return WaitResult::kInput;
  return WaitResult::kNothing;
}

int TerminalPlatform::ReadKey() {
  idle_checks_ = 0;
  while (pending_.empty()) {
    Present();
    if (TryRead()) continue;
    // The terminal has gone away: there is nobody left to serve.
    if (Wait(-1, true) == WaitResult::kHangUp && !TryRead()) throw ProgramExit{0};
  }
  const int code = pending_.front();
  pending_.pop_front();
  return code;
}

bool TerminalPlatform::KeyWaiting() {
  Present();
  while (pending_.empty() && TryRead()) {
  }
  if (!pending_.empty()) {
    idle_checks_ = 0;
    return true;
  }
  if (++idle_checks_ > 1) {
    if (Wait(kIdleCheckWaitMs, true) == WaitResult::kHangUp) throw ProgramExit{0};
    while (pending_.empty() && TryRead()) {
    }
  }
  return !pending_.empty();
}

void TerminalPlatform::Pause(unsigned ms) {
  Present();
  idle_checks_ = 0;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    Wait(static_cast<int>(left), false);
  }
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
