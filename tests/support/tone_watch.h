#pragma once
// Forwards to another backend and keeps a copy of the screen at every tone, so a test can
// read a notice that the next prompt wipes out. Install it before the screen is drawn
// (installing a backend starts a fresh screen) and keep it alive until the test ends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"
#include "tests/support/forwarding_platform.h"

class ToneWatch : public ForwardingPlatform {
 public:
  explicit ToneWatch(Platform& inner) : ForwardingPlatform(inner) {}
  void ToneOn(unsigned hz) override {
    screens.push_back(Screen());
    inner_.ToneOn(hz);
  }
  // The inner backend's own wait, so that a run watched waits as one not watched.
  bool WaitForKey(unsigned ms) override { return inner_.WaitForKey(ms); }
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
};
