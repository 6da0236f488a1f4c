/*
 * Turns signals into two flags and a byte in a non-blocking pipe, so a poll loop can sleep on the
 * pipe and then collect the flags. Installing saves the earlier signal actions and copies the
 * rescue data into globals that the handlers read; removing restores those actions and closes the
 * pipe. The crash handler and the alarm started by a termination signal share one rescue routine,
 * which writes to the terminal directly.
 */
#include "common/platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "common/platform/pc_speaker.h"

namespace {

constexpr unsigned kTerminationGraceSeconds = 3;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kIgnoredSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE};
// Must hold each signal that is passed to Handle, because saving and restoring the earlier actions
// walk only this list.
constexpr int kHandledSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGALRM, SIGINT, SIGQUIT,
                                   SIGTSTP,  SIGPIPE, SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT};

int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_resize = 0;
volatile sig_atomic_t g_terminate = 0;
struct sigaction g_previous[NSIG];
bool g_installed = false;

// Copied for the handlers, which must not allocate.
char g_reset[256];
std::size_t g_reset_length = 0;
int g_out_fd = -1;
int g_in_fd = -1;
termios g_modes{};
bool g_has_modes = false;

void Wake() {
  // The handler may interrupt code between a failed call and its look at errno, so write must
  // leave no trace there.
  const int saved = errno;
  const char byte = 1;
  // A full pipe drops the byte harmlessly: the bytes already waiting wake the reader, and the flag
  // carries the news.
  [[maybe_unused]] const ssize_t n = write(g_wake[1], &byte, 1);
  errno = saved;
}

void RescueTerminal() {
  SilenceSpeakerFromSignal();
  if (g_out_fd >= 0 && g_reset_length > 0) {
    // A terminal that stopped reading must not keep the process from ending.
    const int flags = fcntl(g_out_fd, F_GETFL);
    if (flags >= 0) fcntl(g_out_fd, F_SETFL, flags | O_NONBLOCK);
    [[maybe_unused]] const ssize_t n = write(g_out_fd, g_reset, g_reset_length);
  }
  if (g_has_modes) tcsetattr(g_in_fd, TCSANOW, &g_modes);
}

void OnResize(int) {
  g_resize = 1;
  Wake();
}

void OnTerminate(int) {
  g_terminate = 1;
  Wake();
  // Each further termination signal restarts the three seconds.
  alarm(kTerminationGraceSeconds);
}

void OnGraceOver(int) {
  RescueTerminal();
  // Ends without exit handlers or static destructors, which could hang or touch half-changed data
  // inside a signal handler.
  _exit(0);
}

void OnFatal(int sig) {
  RescueTerminal();
  // The previous handler (default, or a sanitizer's) takes over when the fault repeats
  // or abort() raises again.
  sigaction(sig, &g_previous[sig], nullptr);
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallTerminalSignals(const TerminalRescue& rescue) {
  // Without this, the saving loop below would record this file's own handlers as the earlier ones.
  if (g_installed) RemoveTerminalSignals();
  if (pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  g_resize = 0;
  g_terminate = 0;
  // Longer sequences are cut: of 300 bytes the first 256 are kept.
  g_reset_length = std::min(rescue.reset_sequence.size(), sizeof g_reset);
  std::memcpy(g_reset, rescue.reset_sequence.data(), g_reset_length);
  g_out_fd = rescue.out_fd;
  g_in_fd = rescue.in_fd;
  g_modes = rescue.modes;
  g_has_modes = rescue.has_modes;
  for (int sig : kHandledSignals) sigaction(sig, nullptr, &g_previous[sig]);
  for (int sig : kIgnoredSignals) Handle(sig, SIG_IGN);
  Handle(SIGWINCH, OnResize);
  Handle(SIGTERM, OnTerminate);
  Handle(SIGHUP, OnTerminate);
  Handle(SIGALRM, OnGraceOver);
  for (int sig : kFatalSignals) Handle(sig, OnFatal);
  g_installed = true;
}

void RemoveTerminalSignals() {
  if (!g_installed) return;
  // Cancelled before SIGALRM gets its earlier action back, since the default one would kill the
  // process.
  alarm(0);
  for (int sig : kHandledSignals) sigaction(sig, &g_previous[sig], nullptr);
  g_out_fd = -1;
  g_has_modes = false;
  for (int& fd : g_wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g_installed = false;
}

void SetTerminalResetSequence(const std::string& sequence) {
  // Blocked while the copy changes, so a handler never sees half of it.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  g_reset_length = std::min(sequence.size(), sizeof g_reset);
  std::memcpy(g_reset, sequence.data(), g_reset_length);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

int SignalWakeFd() { return g_wake[0]; }

bool SignalsPending() { return g_resize != 0 || g_terminate != 0; }

PendingSignals TakePendingSignals() {
  char buffer[64];
  if (g_wake[0] >= 0) {
    // Ends when the empty pipe makes read fail, which relies on O_NONBLOCK.
    while (read(g_wake[0], buffer, sizeof buffer) > 0) {
    }
  }
  PendingSignals pending;
  pending.resize = g_resize != 0;
  g_resize = 0;
  // Left set, so SignalsPending stays true until the next install.
  pending.terminate = g_terminate != 0;
  return pending;
}
