#pragma once
// The test backend: keys from a script, a virtual clock that pauses advance at once,
// tones recorded as ToneLog lines, and devices captured in memory. When the script
// has run out and the program still waits for a key, ScriptExhausted is thrown, so a
// test ends with a clear failure instead of hanging.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/key_notation.h"
#include "common/platform/platform.h"
#include "common/platform/sound_output.h"

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a captured device received, and how it behaves.
struct CapturedDevice {
  std::string output;
  bool present = true;      // false: the open fails
  long accept_bytes = -1;   // >= 0: writes fail once this many bytes were taken
  std::string fault;        // what DeviceFault reports
  bool printer_drawer_port = false;  // a serial port set to "printer"
};

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform();

  // Appends keys in the key notation (see key_notation.h).
  void Type(std::string_view script);
  // Every key not read yet, those held back until the program asks (<asked>) among them.
  std::size_t KeysLeft() const { return keys_.size(); }
  void SetNow(const DateTime& now);
  unsigned long long ElapsedMs() const { return elapsed_ms_; }
  void SetLoopsPerMs(std::uint16_t loops) { loops_ = loops; }
  // Pause time a program may wait for a key with an empty script before the test fails.
  void SetIdleLimitMs(unsigned long long ms) { idle_limit_ms_ = ms; }

  // "tone HZ MS" and "bell" lines, in order.
  const std::vector<std::string>& SoundEvents() const { return sound_events_; }
  void ClearSoundEvents() { sound_events_.clear(); }
  // Pause lengths requested, in order.
  const std::vector<unsigned>& Pauses() const { return pauses_; }
  void ClearPauses() { pauses_.clear(); }

  CapturedDevice& DeviceState(const std::string& name) { return devices_[name]; }
  const std::string& DeviceOutput(const std::string& name) { return devices_[name].output; }

  int ReadKey() override;
  bool KeyWaiting() override;
  // The virtual clock runs on to the next key's time or by ms, whichever comes first.
  bool WaitForKey(unsigned ms) override;
  void Pause(unsigned ms) override;
  DateTime Now() override;
  std::uint16_t LoopsPerMs() override { return loops_; }
  void ToneOn(unsigned hz) override { sound_.ToneOn(hz); }
  void ToneOff() override { sound_.ToneOff(); }
  void Bell() override { sound_.Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override;
  std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) override { return OpenDevice(name); }
  bool PortIsPrinterDrawerPort(std::string_view name) override {
    return devices_[std::string(name)].printer_drawer_port;
  }
  std::string DeviceFault(std::string_view name) override { return devices_[std::string(name)].fault; }
  void Present() override {}

 private:
  void Advance(unsigned long long ms);
  bool KeyThere() const;
  void Ask();
  void CheckIdle();

  std::deque<ScriptedKey> keys_;
  DateTime base_{};
  unsigned long long elapsed_ms_ = 0;
  unsigned long long idle_since_ms_ = 0;
  unsigned long long idle_limit_ms_ = 10ULL * 60 * 1000;
  unsigned long long idle_polls_ = 0;
  std::uint16_t loops_ = 0;
  std::vector<std::string> sound_events_;
  std::vector<unsigned> pauses_;
  ToneLog sound_;
  std::map<std::string, CapturedDevice> devices_;
};
