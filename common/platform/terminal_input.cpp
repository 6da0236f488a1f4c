#define NCURSES_WIDECHAR 1
#include "common/platform/terminal_input.h"

#include <ncurses.h>
#include <poll.h>

#include <string>
#include <utility>

#include "common/platform/terminal_keys.h"
#include "common/platform/terminal_signals.h"

namespace {
// Esc must feel immediate, yet the bytes of a cursor key sent in one burst still parse.
constexpr int kEscapeDelayMs = 25;
}  // namespace

TerminalInput::TerminalInput(int in_fd, TerminalInputEvents events) : in_fd_(in_fd), events_(std::move(events)) {
  raw();  // Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys, not as signals
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  for (const ExtraKeySequence& extra : ExtraKeySequences()) {
    const std::string sequence(extra.sequence);
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), extra.curses_key);
  }
  // Terminfo may name the keypad's application sequences as keys of its own (kpZRO,
  // kpADD, ...); they are the keypad's characters all the same.
  for (const KeypadKey& keypad_key : KeypadKeys()) {
    const std::string sequence = std::string("\x1bO") + keypad_key.letter;
    const int code = key_defined(sequence.c_str());
    if (code > 0) keypad_keys_[code] = {keypad_key.code};
  }
}

int TerminalInput::TakeKey() {
  const int code = pending_.front();
  pending_.pop_front();
  return code;
}

void TerminalInput::ReadAvailable() {
  while (pending_.empty() && TryRead()) {
  }
}

void TerminalInput::Queue(const std::vector<int>& codes) {
  if (drop_keys_) return;
  pending_.insert(pending_.end(), codes.begin(), codes.end());
}

void TerminalInput::SkipUnknownSequence(int introducer) {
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

bool TerminalInput::TryRead() {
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
    if (ch == KEY_RESIZE) {
      events_.resized();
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

TerminalInput::WaitResult TerminalInput::Wait(int timeout_ms, bool watch_input) {
  pollfd fds[2];
  int count = 0;
  if (watch_input) fds[count++] = {in_fd_, POLLIN, 0};
  const int wake_index = count;
  fds[count++] = {SignalWakeFd(), POLLIN, 0};
  const int r = poll(fds, static_cast<nfds_t>(count), timeout_ms);
  if (r < 0 || (fds[wake_index].revents & POLLIN)) events_.signals();
  if (r <= 0 || !watch_input) return WaitResult::kNothing;
  // A hung-up terminal also reports readable; what it still holds is read before giving up.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return WaitResult::kHangUp;
  if (fds[0].revents & POLLIN) return WaitResult::kInput;
  return WaitResult::kNothing;
}
