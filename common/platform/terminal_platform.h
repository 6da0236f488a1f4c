#pragma once
// The backend for a real terminal, on ncursesw. It shows the screen model (code page 437
// as Unicode glyphs, the 16 colours) and sends only the cells that changed; it reads keys
// in raw mode and hands them on as the original keyboard's codes; pauses and key waits
// sleep in poll(). The terminal is put back when the object is destroyed or Restore()
// is called, and by the signal handlers on SIGTERM, SIGHUP and crashes.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/final_frame.h"
#include "common/platform/pc_speaker.h"
#include "common/platform/platform.h"

struct TerminalOptions {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;  // empty: $TERM
  SoundSetting sound;
};

// The loop count of VIRMO_LOOPS_PER_MS: 0-65535, anything else gives the default.
constexpr std::uint16_t kDefaultLoopsPerMs = 600;
std::uint16_t ParseLoopsPerMs(const char* value);

// Switches the character type to UTF-8 when the environment's locale is not (LANG unset
// or C). Returns whether the locale is UTF-8 afterwards.
bool EnsureUtf8Locale();

class TerminalPlatform : public Platform {
 public:
  // Throws std::runtime_error when the descriptors are not a usable terminal.
  explicit TerminalPlatform(const TerminalOptions& options);
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // Tone off, cursor visible, terminal modes as they were, and the last screen left on
  // the terminal's normal screen. Safe to repeat.
  void Restore();

  int ReadKey() override;
  bool KeyWaiting() override;
  void Pause(unsigned ms) override;
  DateTime Now() override;
  std::uint16_t LoopsPerMs() override { return loops_per_ms_; }
  void ToneOn(unsigned hz) override { sound_->ToneOn(hz); }
  void ToneOff() override { sound_->ToneOff(); }
  void Bell() override { sound_->Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override;
  void Present() override;

  // Colours the terminal is driven with: 16, 8 (bright as bold) or 0 (none).
  int ColourMode() const { return colour_mode_; }

 private:
  void SetUpColours();
  void SetUpLastFrameLook();
  void DrawCell(int column, int row, const Cell& cell);
  void ShowSizeNotice();
  void PlaceCursor();
  // Reads one input event without waiting; false when there was none.
  bool TryRead();
  void Queue(const std::vector<int>& codes);
  void SkipUnknownSequence(int introducer);
  enum class WaitResult { kNothing, kInput, kHangUp };
  // Waits up to timeout_ms (-1: no limit) for input, handling signals meanwhile.
  // watch_input false waits for signals only.
  WaitResult Wait(int timeout_ms, bool watch_input);
  void HandleSignals();
  void Render();
  void Resize(bool query_size);

  struct Curses;
  std::unique_ptr<Curses> curses_;
  int in_fd_, out_fd_;
  bool active_ = false;
  bool utf8_ = true;
  int colour_mode_ = 0;
  bool alternate_screen_ = false;
  TerminalLook last_frame_look_;
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool full_redraw_ = true;
  std::uint64_t presented_version_ = 0;
  std::array<Cell, TextScreen::kColumns * TextScreen::kRows> shown_{};
  int cursor_state_ = -1;  // curses visibility last set
  std::deque<int> pending_;
  bool curses_may_hold_input_ = true;
  std::map<int, std::vector<int>> keypad_keys_;  // curses key code -> keypad character
  int idle_checks_ = 0;
  std::uint16_t loops_per_ms_;
  std::unique_ptr<SoundOutput> sound_;
};
