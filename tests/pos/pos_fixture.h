#pragma once
// The point-of-sale tests' fixture: a small shop written into the test's directory,
// every program-wide value put back to its start, and helpers that run a piece of the
// program until it ends or waits for a key the script does not have.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_fixture.h"

// The lines of the small shop's SHOPDATA.EVC that the tests vary.
struct ShopSettings {
  std::string drawer_port = "SERIAL0";
  std::string line7 = "$    3   10.00";  // sign "$ ", 3 feed lines, 10 % tax
};

// The five sales persons: keys A, B, C, D, E.
extern const std::array<std::string, 5> kShopSalesPersonLines;
// Receipt texts 1 to 18 of the small shop.
extern const std::array<std::string, 18> kShopReceiptTexts;

// SHOPDATA.EVC of the small shop, CR LF lines.
std::string ShopDataText(const ShopSettings& settings = {});
// PRICELST.EVC of the small shop: MILK01 1.39, BREAD1 1.95, TEA001 2.99 (and a few more).
std::string PriceListText();

// How a run of the program (or of one screen) ended.
struct RunEnd {
  bool exited = false;         // ProgramExit was thrown
  int exit_code = -1;
  bool script_ran_out = false;  // the program waited for a key the script does not have
};

class PosTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes SHOPDATA.EVC and PRICELST.EVC.
  void WriteShop(const ShopSettings& settings = {});
  // Runs the piece until ProgramExit or ScriptExhausted; any other exception fails the
  // test through gtest.
  RunEnd Run(const std::function<void()>& piece);
  // The whole program.
  RunEnd RunPos();
};

// Forwards to another backend and keeps a copy of the screen at every tone, so a test can
// read a notice that the next prompt wipes out. Install it before the screen is drawn
// (installing a backend starts a fresh screen) and keep it alive until the test ends.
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
  void Present() override {}

  // True when a tone sounded while `text` stood at (column, row) in colours `attr`.
  bool ShownAtTone(const std::string& text, int column, int row, std::uint8_t attr) const {
    for (const TextScreen& s : screens) {
      if (s.TextAt(column, row, static_cast<int>(text.size())) == text && s.At(column, row).attr == attr)
        return true;
    }
    return false;
  }

  std::vector<TextScreen> screens;

 private:
  Platform& inner_;
};
