#pragma once
// DeviceRunTest: whole runs of either program on the scripted keyboard, clock and speaker,
// with real devices routed through RealDevicePlatform. A small shop is written into the
// test's directory: sales persons A to E, 10 % tax, 3 feed lines, a short price list.

#include <string>

#include "tests/devices/real_devices.h"
#include "tests/support/program_run.h"
#include "tests/support/scripted_fixture.h"

// RESULT.EVC of the counter day of the device tests: two sales of 2 milk and a tea by A
// and B, paid with 10.00 cash, then a drawer opening, all at 9.07 on 5 January 1994.
extern const std::string kCounterDayJournal;

class DeviceRunTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The small shop of support/small_shop.h with this drawer port word.
  void WriteShop(const std::string& drawer_port);
  RunEnd RunPos();
  RunEnd RunOffice();

  RealDevicePlatform& devices() { return devices_; }
  // Both programs' state back to the start, for a second run in the same test.
  static void ResetPrograms();

 private:
  RunEnd Run(void (*program)());
  RealDevicePlatform devices_{sys(), DeviceTimeouts{}};
};
