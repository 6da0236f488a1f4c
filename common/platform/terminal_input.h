#pragma once
// The input half of the terminal backend: keys read in raw mode and queued as the
// original keyboard's codes (terminal_keys), the Esc timing, the numeric keypad's
// sequences, and the waits in poll() on the terminal and the signal pipe, so that a
// signal wakes a wait at once. Curses must be running (newterm) while it lives.

#include <deque>
#include <functional>
#include <map>
#include <vector>

struct TerminalInputEvents {
  std::function<void()> signals;  // the signal pipe woke a wait
  std::function<void()> resized;  // curses noticed a new size by itself
};

class TerminalInput {
 public:
  TerminalInput(int in_fd, TerminalInputEvents events);

  // Keys that nobody can see the effect of (the terminal is too small) are dropped.
  void DropKeys(bool drop) { drop_keys_ = drop; }

  bool HasKey() const { return !pending_.empty(); }
  // The next queued code; only when HasKey().
  int TakeKey();
  // Reads what the terminal has sent until a key is queued or nothing is left, without
  // waiting.
  void ReadAvailable();

  enum class WaitResult { kNothing, kInput, kHangUp };
  // Waits up to timeout_ms (-1: no limit) for input, handling signals meanwhile.
  // watch_input false waits for signals only.
  WaitResult Wait(int timeout_ms, bool watch_input);
  // Reads one input event without waiting; false when there was none.
  bool TryRead();

 private:
  void Queue(const std::vector<int>& codes);
  void SkipUnknownSequence(int introducer);

  int in_fd_;
  TerminalInputEvents events_;
  std::deque<int> pending_;
  bool drop_keys_ = false;
  bool curses_may_hold_input_ = true;
  std::map<int, std::vector<int>> keypad_keys_;  // curses key code -> keypad character
};
