// Start-up with a device that is there in name only: the port report comes up at once for
// a device that does not open, and after the write timeout (per device) for one that
// opens but takes nothing. Measured with the device layer's own timeouts.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "pos/pos_state.h"
#include "tests/devices/device_run_fixture.h"

namespace {
using namespace std::chrono;
using namespace std::chrono_literals;

enum class Printer { kNobodyReads, kStuck };
enum class Drawer { kPathGone, kStuckFifo };

struct UnpluggedCase {
  const char* name;
  Printer printer;
  Drawer drawer;
  int timeouts;  // write timeouts the start-up may spend
};
void PrintTo(const UnpluggedCase& c, std::ostream* os) { *os << c.name; }


class StartupTimeTest : public DeviceRunTest, public ::testing::WithParamInterface<UnpluggedCase> {};

TEST_P(StartupTimeTest, PortReportComesWithinTheTimeouts) {
  const UnpluggedCase& c = GetParam();
  const milliseconds timeout = DeviceTimeouts{}.write;
  WriteShop("SERIAL1");

  // A FIFO with a reader that never reads and a full pipe: the device opens, the probe
  // line cannot go through. Without a reader the FIFO does not even open.
  std::optional<FifoPrinter> printer;
  printer.emplace(dir() / "lpt1");
  if (c.printer == Printer::kNobodyReads) printer->Disappear();
  if (c.printer == Printer::kStuck) printer->StopReading();
  devices().Route("LPT1", printer->path());

  std::optional<FifoPrinter> drawer_fifo;
  std::optional<PtyLine> drawer_line;
  std::string drawer_path;
  if (c.drawer == Drawer::kPathGone) {
    drawer_line.emplace(dir() / "com1");
    drawer_line->PullOut();
    drawer_path = drawer_line->path();
  } else {
    drawer_fifo.emplace(dir() / "com1");
    drawer_fifo->StopReading();
    drawer_path = drawer_fifo->path();
  }
  devices().Route("COM1", drawer_path);

  Type("<ret><ret>");  // title, file check
  steady_clock::time_point report_shown{};
  devices().Then([&] { report_shown = steady_clock::now(); }, "");
  const auto start = steady_clock::now();
  ASSERT_TRUE(RunPos().script_ran_out) << "waits at the port report";
  const auto took = duration_cast<milliseconds>(report_shown - start);
  RecordProperty("start_up_ms", static_cast<int>(took.count()));
  std::printf("start-up to the port report: %lld ms\n", static_cast<long long>(took.count()));

  EXPECT_EQ(ScreenText(27, 9, 26), "Found NO printer connected");
  EXPECT_EQ(ScreenText(25, 15, 30), "NO cash register found on COM1");
  EXPECT_EQ(pos::PrinterPresent, 0);
  EXPECT_EQ(pos::DrawerOnCom1, 0);
  EXPECT_GE(took, c.timeouts * timeout - 50ms);
  EXPECT_LT(took, c.timeouts * timeout + 500ms);
}

INSTANTIATE_TEST_SUITE_P(
    Unplugged, StartupTimeTest,
    ::testing::Values(UnpluggedCase{"nothing_opens", Printer::kNobodyReads, Drawer::kPathGone, 0},
                      UnpluggedCase{"printer_takes_nothing", Printer::kStuck, Drawer::kPathGone, 1},
                      UnpluggedCase{"printer_and_drawer_take_nothing", Printer::kStuck, Drawer::kStuckFifo, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
