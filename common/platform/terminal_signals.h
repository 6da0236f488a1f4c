#pragma once
// The signals the terminal backend reacts to. Handlers only set flags and write a byte
// to a pipe, so the backend's poll loops wake up and act: a window resize redraws,
// SIGTERM and SIGHUP end the program through the normal way out. Ctrl-C, Ctrl-\ and
// Ctrl-Z never raise signals in raw mode; their signals are ignored as well. If a
// termination is not acted on within a few seconds (the program is busy), or the
// program crashes, the handlers put the terminal back themselves.

#include <termios.h>

#include <string>

struct TerminalRescue {
  int out_fd = -1;
  std::string reset_sequence;  // leaves the alternate screen, shows the cursor, plain colours
  int in_fd = -1;
  termios modes{};  // the terminal modes found at start
  bool has_modes = false;
};

void InstallTerminalSignals(const TerminalRescue& rescue);
// The reset sequence is known only once curses has read the terminal's description.
void SetTerminalResetSequence(const std::string& sequence);
void RemoveTerminalSignals();

// The read end of the wake-up pipe, for poll.
int SignalWakeFd();

struct PendingSignals {
  bool resize = false;
  bool terminate = false;  // stays set once a termination signal came
};
// Whether a signal came that TakePendingSignals would report: a look at the flags only.
bool SignalsPending();
// Empties the pipe and returns what arrived since the last call.
PendingSignals TakePendingSignals();
