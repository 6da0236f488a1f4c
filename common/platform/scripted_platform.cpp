/*
 * Plays a scripted user and machine on a virtual clock, which starts at a fixed date and moves on
 * only through Advance. Type queues keys, each with a delay counted from the key before it; waits
 * and pauses use that delay up, and ReadKey skips whatever is left. CheckIdle ends a program that
 * waits with no key to come, by virtual time or by number of polls. Devices append to entries of
 * devices_, so their output outlives the device object.
 */
#include "common/platform/scripted_platform.h"

#include <ctime>

namespace {
class CapturingDevice : public Device {
 public:
  explicit CapturingDevice(CapturedDevice& state) : state_(state) {}
  bool Write(std::string_view bytes) override {
    // A write is taken whole or not at all: with a limit of 10 and 8 bytes held, 3 more are
    // refused and nothing is stored.
    if (state_.accept_bytes >= 0 &&
        static_cast<long>(state_.output.size() + bytes.size()) > state_.accept_bytes)
      return false;
    state_.output.append(bytes);
    return true;
  }

 private:
  CapturedDevice& state_;
};
}  // namespace

ScriptedPlatform::ScriptedPlatform()
    : sound_([this](const std::string& line) { sound_events_.push_back(line); }) {
  base_ = DateTime{1994, 1, 5, 9, 7, 0, 0};
}

void ScriptedPlatform::Type(std::string_view script) {
  for (const ScriptedKey& k : ParseKeyNotation(script)) keys_.push_back(k);
}

void ScriptedPlatform::SetNow(const DateTime& now) {
  base_ = now;
  elapsed_ms_ = 0;
  idle_since_ms_ = 0;
}

void ScriptedPlatform::Advance(unsigned long long ms) {
  elapsed_ms_ += ms;
  sound_.Paused(static_cast<unsigned>(ms));
}

bool ScriptedPlatform::KeyThere() const { return !keys_.empty() && !keys_.front().until_asked; }

// A read or a wait for a key is the program asking for one: keys held back until then come.
void ScriptedPlatform::Ask() {
  // Only the front key is released; a later held key waits for its own request.
  if (!keys_.empty()) keys_.front().until_asked = false;
}

void ScriptedPlatform::CheckIdle() {
  if (KeyThere()) return;
  // Polling without pausing leaves the clock still, so the polls are counted as well.
  if (elapsed_ms_ - idle_since_ms_ > idle_limit_ms_ || idle_polls_ > 5'000'000)
    throw ScriptExhausted("the key script ran out while the program waits for a key");
}

int ScriptedPlatform::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted("the key script ran out at a key prompt");
  Ask();
  ScriptedKey k = keys_.front();
  keys_.pop_front();
  Advance(k.delay_ms);  // the user pressed it that much later
  idle_since_ms_ = elapsed_ms_;
  idle_polls_ = 0;
  return k.code;
}

bool ScriptedPlatform::KeyWaiting() {
  ++idle_polls_;
  CheckIdle();
  return KeyThere() && keys_.front().delay_ms == 0;
}

bool ScriptedPlatform::WaitForKey(unsigned ms) {
  Ask();
  if (KeyWaiting()) return true;
  unsigned long long wait = ms;
  if (!keys_.empty()) {
    if (keys_.front().delay_ms < wait) wait = keys_.front().delay_ms;
    // A key due in 50 ms has 30 left after a wait of 20.
    keys_.front().delay_ms -= static_cast<unsigned>(wait);
  }
  Advance(wait);
  idle_polls_ = 0;
  CheckIdle();
  return !keys_.empty() && keys_.front().delay_ms == 0;
}

void ScriptedPlatform::Pause(unsigned ms) {
  pauses_.push_back(ms);
  // Keys due later come closer while the program pauses; keys held back until it asks
  // for one are not typed yet.
  unsigned long long left = ms;
  // With delays of 30 and 20, a pause of 40 leaves 0 and 10.
  for (ScriptedKey& k : keys_) {
    if (left == 0 || k.until_asked) break;
    const unsigned long long take = k.delay_ms < left ? k.delay_ms : left;
    k.delay_ms -= static_cast<unsigned>(take);
    left -= take;
    if (k.delay_ms > 0) break;
  }
  Advance(ms);
  idle_polls_ = 0;
  CheckIdle();
}

DateTime ScriptedPlatform::Now() {
  std::tm tm{};
  tm.tm_year = base_.year - 1900;
  tm.tm_mon = base_.month - 1;
  tm.tm_mday = base_.day;
  tm.tm_hour = base_.hour;
  tm.tm_min = base_.minute;
  tm.tm_sec = base_.second;
  const long long total_ms = static_cast<long long>(base_.hundredths) * 10 +
                             static_cast<long long>(elapsed_ms_);
  // The seconds may go far past 59 here; timegm carries them into minutes, hours and the date.
  tm.tm_sec += static_cast<int>(total_ms / 1000);
  timegm(&tm);  // normalises the fields
  DateTime now;
  now.year = tm.tm_year + 1900;
  now.month = tm.tm_mon + 1;
  now.day = tm.tm_mday;
  now.hour = tm.tm_hour;
  now.minute = tm.tm_min;
  now.second = tm.tm_sec;
  now.hundredths = static_cast<int>((total_ms % 1000) / 10);
  return now;
}

std::unique_ptr<Device> ScriptedPlatform::OpenDevice(std::string_view name) {
  // An unknown name gets a default entry, which counts as present; a map keeps references to its
  // entries valid as it grows.
  CapturedDevice& state = devices_[std::string(name)];
  if (!state.present || state.printer_drawer_port) return nullptr;
  return std::make_unique<CapturingDevice>(state);
}
