// A counter day with the receipt printer on the network (a listener on loopback) and the
// cash drawer on the printer's drawer port: the printer drops the connection after the
// first sale, the next sale gives it up with the notice, and the sale after that finds it
// again and prints on a new connection.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "pos/pos_state.h"
#include "tests/devices/device_run_fixture.h"
#include "tests/platform/loopback_printer.h"

namespace {
using namespace std::chrono_literals;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class NetworkPrinterDayTest : public DeviceRunTest {};

TEST_F(NetworkPrinterDayTest, ALostPrinterIsGivenUpAndFoundAgainAtTheNextSale) {
  const std::string pulse("\x1Bp\x00\x19\xFA", 5);
  LoopbackPrinter printer;
  WriteShop("SERIAL1");
  // Limits no step of this day needs to wait out (the dropped connection fails its next
  // write at once), wide enough for a reconnect on a loaded machine under the sanitizers.
  devices().SetTimeouts({3000ms, 3000ms});
  devices().Route("LPT1", printer.path());
  devices().Route("COM1", "printer");
  Type("<ret><ret><ret><ret>A<wait 30>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>");
  devices().Then([&] { printer.DropConnections(); },
                 "<ret>B<wait 1000>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>"
                 "<ret>C<wait 1000>DRAWER"
                 "DAYEND<ret><ret><ret>");

  const RunEnd end = RunPos();

  ASSERT_TRUE(end.exited) << "script ran out: " << end.script_ran_out;
  EXPECT_EQ(ReadFile("RESULT.EVC"), kCounterDayJournal);
  // The listener takes the new connection in its own time.
  for (int i = 0; i < 200 && printer.Connections() < 2; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(printer.Connections(), 2u);
  const std::string first = printer.Received(0);
  EXPECT_EQ(first.rfind(" PRINTER OK\r\n" + std::string(31, '-'), 0), 0u);
  EXPECT_EQ(Count(first, "    Served by "), 1);
  EXPECT_EQ(Count(first, pulse), 1);
  // The second connection begins with the empty line that found the printer again.
  const std::string second = printer.Received(1);
  EXPECT_EQ(second.rfind("\r\n\r\n\r\n  SMALL SHOP", 0), 0u) << second;
  EXPECT_EQ(Count(second, "    Served by "), 1);
  EXPECT_EQ(Count(second, pulse), 1);
  EXPECT_NE(second.find("     CASH IN TILL $       12.60\r\n"), std::string::npos);
  EXPECT_TRUE(devices().ShownAtTone("Printer not answering - receipts and drawer off", 9, 2));
  EXPECT_EQ(pos::PrinterPresent, 1);
  EXPECT_EQ(pos::DrawerOnCom1, 1);
}

}  // namespace
