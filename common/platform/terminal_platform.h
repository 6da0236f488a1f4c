#pragma once
// The backend for a real terminal, on ncursesw: the display adapter shows the screen
// model as the screen diff sends it, only what changed; the input adapter reads keys in
// raw mode and hands them on as the original keyboard's codes; pauses and key waits
// sleep in poll(). The terminal is put back when the object is destroyed or Restore()
// is called, and by the signal handlers on SIGTERM, SIGHUP and crashes.

#include <cstdint>
#include <memory>
#include <string>

#include "common/platform/loops_per_ms_setting.h"
#include "common/platform/pc_speaker.h"
#include "common/platform/platform.h"
#include "common/platform/screen_diff.h"
#include "common/platform/terminal_locale.h"

class TerminalDisplay;
class TerminalInput;

struct TerminalOptions {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;  // empty: $TERM
  SoundSetting sound;
};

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
  bool WaitForKey(unsigned ms) override;
  void Pause(unsigned ms) override;
  DateTime Now() override;
  std::uint16_t LoopsPerMs() override { return loops_per_ms_; }
  void ToneOn(unsigned hz) override { sound_->ToneOn(hz); }
  void ToneOff() override { sound_->ToneOff(); }
  void Bell() override { sound_->Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override;
  std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) override;
  bool PortIsPrinterDrawerPort(std::string_view name) override;
  std::string DeviceFault(std::string_view name) override;
  void Present() override;

  // Colours the terminal is driven with: 16, 8 (bright as bold) or 0 (none).
  int ColourMode() const;

 private:
  void HandleSignals();
  void Render();
  void Resize(bool query_size);
  // Sleeps until input comes or ms pass; ends the program when the terminal has gone.
  void WaitForInput(int ms);

  struct Curses;
  std::unique_ptr<Curses> curses_;
  int in_fd_, out_fd_;
  bool active_ = false;
  std::unique_ptr<TerminalDisplay> display_;
  std::unique_ptr<TerminalInput> input_;
  ScreenDiff diff_;
  int idle_checks_ = 0;
  std::uint16_t loops_per_ms_;
  std::unique_ptr<SoundOutput> sound_;
};
