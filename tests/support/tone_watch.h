#pragma once
// Forwards to another backend and keeps a copy of the screen at every tone, so a test can
// read a notice that the next prompt wipes out. Install it before the screen is drawn
// (installing a backend starts a fresh screen) and keep it alive until the test ends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"

class ToneWatch : public Platform {
 public:
  explicit ToneWatch(Platform& inner) : inner_(inner) {}
  int ReadKey() override { return inner_.ReadKey(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  void Pause(unsigned ms) override { inner_.Pause(ms); }
  DateTime Now() override { return inner_.Now(); }
  std::uint16_t LoopsPerMs() override { return inner_.LoopsPerMs(); }
  void ToneOn(unsigned hz) override {
    screens.push_back(Screen());
    inner_.ToneOn(hz);
  }
  void ToneOff() override { inner_.ToneOff(); }
  void Bell() override { inner_.Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override { return inner_.OpenDevice(name); }
  std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) override {
    return inner_.OpenDeviceWithoutWaiting(name);
  }
  bool PortIsPrinterDrawerPort(std::string_view name) override { return inner_.PortIsPrinterDrawerPort(name); }
  std::string DeviceFault(std::string_view name) override { return inner_.DeviceFault(name); }
  void Present() override {}

  // True when a tone sounded while `text` stood at (column, row) in colours `attr`.
  bool ShownAtTone(const std::string& text, int column, int row, std::uint8_t attr) const {
    for (const TextScreen& s : screens) {
      if (s.TextAt(column, row, static_cast<int>(text.size())) == text && s.At(column, row).attr == attr)
        return true;
    }
    return false;
  }
  // True when a tone sounded while `text` stood anywhere within one row.
  bool ShownAnywhereAtTone(const std::string& text) const {
    for (const TextScreen& s : screens)
      for (int row = 1; row <= TextScreen::kRows; ++row)
        if (s.RowText(row).find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<TextScreen> screens;

 private:
  Platform& inner_;
};
