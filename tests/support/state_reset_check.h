#pragma once
// A check of a program's reset: from a reset state every program-wide value is changed
// through the name the screens use, which must change its record, and after a second
// reset every record must hold its program-start value again.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"

struct StateValue {
  const char* name;
  std::function<void()> change;    // through the program's name for the value
  std::function<bool()> at_start;  // reads the record's member
};

inline void ExpectResetGivesEveryStartBack(const std::vector<StateValue>& values,
                                           const std::function<void()>& reset) {
  reset();
  for (const StateValue& v : values) {
    v.change();
    EXPECT_FALSE(v.at_start()) << v.name << " is not the record's member";
  }
  reset();
  for (const StateValue& v : values) EXPECT_TRUE(v.at_start()) << v.name << " after the reset";
}

// Notes its own end, to show that a reset closes the device it held.
class WatchedDevice : public Device {
 public:
  explicit WatchedDevice(bool& closed) : closed_(closed) {}
  ~WatchedDevice() override { closed_ = true; }
  bool Write(std::string_view) override { return true; }

 private:
  bool& closed_;
};
