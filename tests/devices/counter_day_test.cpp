// A whole day at the counter with a FIFO for the printer and a pseudo-terminal for the
// drawer on COM1: the drawer line gets its texts byte for byte, and a printer or drawer
// that fails after the first sale costs the day nothing but that device.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "pos/pos_state.h"
#include "tests/devices/device_run_fixture.h"
#include "tests/devices/real_devices.h"
#include "tests/support/occurrences.h"

namespace {
using namespace std::chrono_literals;

constexpr DeviceTimeouts kTimeouts{500ms, 500ms};

const std::string kFirstSale =
    "<ret><ret><ret><ret>"  // title, file check, port report, printer test
    "A<wait 30>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>";
const std::string kRestOfDay =
    "<ret>B<wait 1000>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>"
    "<ret>C<wait 1000>DRAWER"
    "DAYEND<ret><ret><ret>";  // takings, finish, end text

const std::string kPrinterNotice = "Printer not answering - receipts off";
const std::string kDrawerNotice = "Cash drawer on COM1 not answering - drawer off";
const std::string kTakingsEnd = "     CASH IN TILL $       12.60\r\n\r\n\r\n\r\n";

enum class Fault { kNone, kPrinterStopsReading, kPrinterDisappears, kDrawerLineClosed };

struct DayCase {
  const char* name;
  Fault fault;
  const char* notice;       // shown with a beep when the device is given up
  int open_ups;             // "OPEN UP" lines the drawer received
  int receipts_printed;     // served-by lines on paper
  bool takings_printed;
  std::vector<std::string> tones;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }


class CounterDayTest : public DeviceRunTest, public ::testing::WithParamInterface<DayCase> {
 protected:
  void SetUp() override {
    DeviceRunTest::SetUp();
    WriteShop("SERIAL1");
    printer_ = std::make_unique<FifoPrinter>(dir() / "lpt1");
    drawer_ = std::make_unique<PtyLine>(dir() / "com1");
    devices().SetTimeouts(kTimeouts);
    devices().Route("LPT1", printer_->path());
    devices().Route("COM1", drawer_->path());
  }
  void TearDown() override {
    DeviceRunTest::TearDown();  // closes the devices before the FIFO and the line go
    printer_.reset();
    drawer_.reset();
  }

  std::unique_ptr<FifoPrinter> printer_;
  std::unique_ptr<PtyLine> drawer_;
};

TEST_P(CounterDayTest, DayGoesOnWithoutTheDeviceThatFailed) {
  const DayCase& c = GetParam();
  Type(kFirstSale);
  devices().Then(
      [&] {
        switch (c.fault) {
          case Fault::kNone: break;
          case Fault::kPrinterStopsReading: printer_->StopReading(); break;
          case Fault::kPrinterDisappears: printer_->Disappear(); break;
          case Fault::kDrawerLineClosed: drawer_->Unplug(); break;
        }
      },
      kRestOfDay);

  const auto start = std::chrono::steady_clock::now();
  const RunEnd end = RunPos();
  const auto took = std::chrono::steady_clock::now() - start;

  ASSERT_TRUE(end.exited) << "script ran out: " << end.script_ran_out;
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(ReadFile("RESULT.EVC"), kCounterDayJournal);

  // The drawer line carries its texts unchanged, CR LF and all.
  std::string drawer_bytes = "COM1 OK\r\n";
  for (int i = 0; i < c.open_ups; ++i) drawer_bytes += "OPEN UP\r\n";
  EXPECT_EQ(drawer_->Received(), drawer_bytes);

  const std::string printed = printer_->Received();
  EXPECT_EQ(printed.rfind(" PRINTER OK\r\n" + std::string(31, '-') + "\r\n\r\n\r\n\r\n\r\n\r\n", 0), 0u);
  EXPECT_EQ(Occurrences(printed, "    Served by "), c.receipts_printed);
  EXPECT_EQ(printed.size() >= kTakingsEnd.size() &&
                printed.compare(printed.size() - kTakingsEnd.size(), kTakingsEnd.size(), kTakingsEnd) == 0,
            c.takings_printed);
  if (c.fault == Fault::kPrinterStopsReading) {
    // Nothing squeezed through once the pipe was full.
    EXPECT_EQ(printer_->ReceivedAfterStop(), "");
    EXPECT_GE(took, kTimeouts.write);
  }
  // One stuck write costs the write timeout once, not once per receipt line.
  EXPECT_LT(took, kTimeouts.write + 1500ms);

  EXPECT_EQ(pos::PrinterPresent, c.receipts_printed == 3 ? 1 : 0);
  EXPECT_EQ(pos::DrawerOnCom1, c.open_ups == 3 ? 1 : 0);
  if (*c.notice) {
    EXPECT_TRUE(devices().ShownAtTone(c.notice, 9, 2)) << c.notice;
  }
  std::vector<std::string> tones;
  for (const std::string& event : sys().SoundEvents())
    if (event != "bell") tones.push_back(event);
  EXPECT_EQ(tones, c.tones);
}

const DayCase kDays[] = {
    {"working", Fault::kNone, "", 3, 3, true, {}},
    {"printer_stops_reading", Fault::kPrinterStopsReading, kPrinterNotice.c_str(), 3, 1, false,
     {"tone 293 160"}},
    {"printer_disappears", Fault::kPrinterDisappears, kPrinterNotice.c_str(), 3, 1, false, {"tone 293 160"}},
    // The second sale finds the line dead: notice and beep; the drawer opening after it
    // gives the signal of a configured drawer that is not there.
    {"drawer_line_closed", Fault::kDrawerLineClosed, kDrawerNotice.c_str(), 1, 3, true,
     {"tone 293 160", "tone 600 160", "tone 150 260"}},
};

INSTANTIATE_TEST_SUITE_P(Faults, CounterDayTest, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
