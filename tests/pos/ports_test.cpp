/*
 * Drives the port report, the printer test, the drawer signal and the printer's give-up and return
 * against captured COM1, COM2 and LPT1 devices. RunPortTest sets the configured drawer port, opens
 * the devices and runs the report, whose probes settle the flags DrawerOnCom1, DrawerOnCom2 and
 * PrinterPresent. The later calls, such as OpenCashDrawer and PrintLine, act on those flags, so
 * each test runs the report first. A device's accept_bytes decides at which byte it stops
 * answering.
 */
#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {
// The line the report sends to probe the printer, 13 bytes with its line end; the accept_bytes
// limits set for LPT1 below are counted from it.
constexpr const char* kLpt = " PRINTER OK\r\n";

class PortsTest : public PosTest {
 protected:
  // Opens the three devices and runs the port report on a white-on-blue screen.
  void RunPortTest(const std::string& drawer_port) {
    // The report picks the port to probe by this word, so it is set before anything is opened.
    TheShopData.DrawerPort = drawer_port;
    SetWindow(1, 1, 80, 25, 1, 15);
    ClearWindow();
    OpenCom1();
    OpenCom2();
    OpenPrinter();
    PortTestScreen();
  }
  std::string Trimmed(int column, int row, int length) {
    std::string text = ScreenText(column, row, length);
    // For an all-blank field the search gives npos, and npos + 1 wraps to 0, which yields an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(PortsTest, PortReportProbesOnlyTheConfiguredPort) {
  struct Case {
    std::string name, drawer_port;
    bool com1_present, com1_accepts, com2_present, lpt_present;
    std::uint8_t drawer1, drawer2, printer;
    std::string com1_out, com2_out, lpt_out;
    std::string row9, row12, row15, row18, row21;
  };
  const std::string no1 = "NO cash register found on COM1";
  const std::string no2 = "NO cash register found on COM2";
  const std::string no_signal = "NO `open_cash_register` signal will be send";
  // SERIAL0 stands for no drawer, SERIAL1 and SERIAL2 for COM1 and COM2. A configured port counts
  // as found when it opens and also takes its test line, so both ways of failing on COM1 give the
  // same report. Row 12 speaks up just for SERIAL0; a configured drawer that is not found leaves
  // it blank.
  const std::vector<Case> cases = {
      {"no drawer", "SERIAL0", true, true, true, true, 0, 0, 1, "", "", kLpt,
       "Found a printer connected", "NO cash register connected", no1, no2, no_signal},
      {"drawer on COM1", "SERIAL1", true, true, true, true, 1, 0, 1, "COM1 OK\r\n", "", kLpt,
       "Found a printer connected", "", " Cash register found on  COM1", no2,
       "The `open_cash_register` signal send to COM1"},
      {"drawer on COM2", "SERIAL2", true, true, true, true, 0, 1, 1, "", "COM2 OK\r\n", kLpt,
       "Found a printer connected", "", no1, " Cash register found on  COM2",
       "The `open_cash_register` signal send to COM2"},
      {"COM1 refuses the probe", "SERIAL1", true, false, true, true, 0, 0, 1, "", "", kLpt,
       "Found a printer connected", "", no1, no2, no_signal},
      {"COM1 does not open", "SERIAL1", false, true, true, true, 0, 0, 1, "", "", kLpt,
       "Found a printer connected", "", no1, no2, no_signal},
      {"no printer", "SERIAL0", true, true, true, false, 0, 0, 0, "", "", "",
       "Found NO printer connected", "NO cash register connected", no1, no2, no_signal},
      // An unknown word probes nothing and drives the drawer through every port that opened.
      {"unknown port word", "SERIAL9", true, true, true, true, 1, 1, 1, "", "", kLpt,
       "Found a printer connected", "", " Cash register found on  COM1",
       " Cash register found on  COM2", "The `open_cash_register` signal send to COM1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags are global, so a drawer found in one case would otherwise still be on in the next.
    ResetPosState();
    // An accept_bytes of -1 takes everything, 0 refuses from the first byte: the port opens but
    // the probe fails.
    sys().DeviceState("COM1") = CapturedDevice{"", c.com1_present, c.com1_accepts ? -1 : 0, "", false};
    sys().DeviceState("COM2") = CapturedDevice{"", c.com2_present, -1, "", false};
    sys().DeviceState("LPT1") = CapturedDevice{"", c.lpt_present, -1, "", false};
    RunPortTest(c.drawer_port);

    EXPECT_EQ(DrawerOnCom1, c.drawer1);
    EXPECT_EQ(DrawerOnCom2, c.drawer2);
    EXPECT_EQ(PrinterPresent, c.printer);
    // The port that is not configured must stay without output even when it would answer, as a
    // probe there could reach some other device.
    EXPECT_EQ(sys().DeviceOutput("COM1"), c.com1_out);
    EXPECT_EQ(sys().DeviceOutput("COM2"), c.com2_out);
    EXPECT_EQ(sys().DeviceOutput("LPT1"), c.lpt_out);
    EXPECT_EQ(ScreenText(23, 5, 33), "TESTING SERIAL AND PARALLEL PORTS");
    EXPECT_EQ(ScreenText(23, 6, 33), std::string(33, '\xCD'));
    EXPECT_EQ(Trimmed(27, 9, 40), c.row9);
    EXPECT_EQ(Trimmed(27, 12, 40), c.row12);
    EXPECT_EQ(Trimmed(25, 15, 40), c.row15);
    EXPECT_EQ(Trimmed(25, 18, 40), c.row18);
    EXPECT_EQ(Trimmed(18, 21, 60), c.row21);
  }
}

TEST_F(PortsTest, PrinterTestPrintsOneRuleAndFiveEmptyLines) {
  RunPortTest("SERIAL0");
  PrinterTestScreen();
  // The first line end closes the rule of 31 dashes, the other five are the empty lines; the probe
  // from the report comes before them.
  EXPECT_EQ(sys().DeviceOutput("LPT1"),
            std::string(kLpt) + std::string(31, '-') + "\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(ScreenText(32, 6, 19), "TESTING THE PRINTER");
  EXPECT_EQ(ScreenText(20, 9, 43), "printing now a line ----- and 5 line feed`s");
  EXPECT_EQ(ScreenText(37, 12, 7), "D O N E");
  EXPECT_EQ(ScreenText(35, 13, 11), "\xC4\xC4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xC4\xC4");
  EXPECT_EQ(ScreenText(14, 19, 55), "then check the connections and switches, and try again.");
}

TEST_F(PortsTest, PrinterTestWithoutPrinterDoesNothing) {
  sys().DeviceState("LPT1").present = false;
  RunPortTest("SERIAL0");
  // The report's double rule stands on this row, and the printer test would write its heading over
  // it, so an unchanged row shows that nothing was drawn.
  const std::string before = ScreenRow(6);
  PrinterTestScreen();
  EXPECT_EQ(ScreenRow(6), before);
  EXPECT_EQ(sys().DeviceOutput("LPT1"), "");
}

TEST_F(PortsTest, DrawerSignalAtTheCloseOfAnEntry) {
  struct Case {
    std::string name, drawer_port;
    bool com1_accepts;
    std::string com1_out;
    std::vector<std::string> sounds;
    std::string row23;
  };
  // OpenCashDrawer tells three situations apart: no drawer configured, a drawer found, and a
  // drawer configured but not found. The last one gets its own tones and a message, so that it is
  // not taken for a shop without a drawer.
  const std::vector<Case> cases = {
      {"no drawer: one bell", "SERIAL0", true, "", {"bell"}, ""},
      {"drawer on COM1: OPEN UP and two bells", "SERIAL1", true, "COM1 OK\r\nOPEN UP\r\n",
       {"bell", "bell"}, ""},
      {"configured drawer not found: two tones", "SERIAL1", false, "",
       {"tone 600 160", "tone 150 260"}, "No cach drawer found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPosState();
    sys().DeviceState("COM1") = CapturedDevice{"", true, c.com1_accepts ? -1 : 0, "", false};
    RunPortTest(c.drawer_port);
    // Clears away the report, so that any text on row 23 comes from OpenCashDrawer.
    SetWindow(1, 1, 80, 25, 1, 15);
    ClearWindow();
    sys().ClearSoundEvents();
    // Pauses are recorded from the start of the test, the report's included, so the new ones are
    // counted from here.
    const std::size_t pauses_before = sys().Pauses().size();

    OpenCashDrawer();

    EXPECT_EQ(sys().DeviceOutput("COM1"), c.com1_out);
    EXPECT_EQ(sys().DeviceOutput("COM2"), "");
    EXPECT_EQ(sys().SoundEvents(), c.sounds);
    EXPECT_EQ(Trimmed(30, 23, 30), c.row23);
    if (c.com1_out.find("OPEN UP") != std::string::npos) {
      // The two bells are a short pause apart.
      ASSERT_EQ(sys().Pauses().size(), pauses_before + 1);
      EXPECT_EQ(sys().Pauses().back(), ShortPause);
    }
  }
}

TEST_F(PortsTest, DrawerThatStopsAnsweringIsGivenUpWithANotice) {
  // "COM1 OK" with its line end is exactly 9 bytes, which leaves no room for the next write.
  sys().DeviceState("COM1").accept_bytes = 9;  // takes the probe, refuses "OPEN UP"
  RunPortTest("SERIAL1");
  ASSERT_EQ(DrawerOnCom1, 1);
  // The notice goes to row 2, outside this window. Window, cursor and colours are given unusual
  // values so that a missing restore shows in the checks below; background 2 with foreground 0
  // makes attribute 0x20.
  SetWindow(3, 14, 78, 24, 2, 0);
  GotoXY(4, 5);
  sys().ClearSoundEvents();

  OpenCashDrawer();

  EXPECT_EQ(DrawerOnCom1, 0);
  EXPECT_EQ(ScreenText(9, 2, 46), "Cash drawer on COM1 not answering - drawer off");
  EXPECT_EQ(Attr(9, 2), 0x4F);
  EXPECT_EQ(sys().SoundEvents(), std::vector<std::string>{"tone 293 160"});
  // The screen in use goes on where it was.
  EXPECT_EQ(Screen().WindowX1(), 3);
  EXPECT_EQ(Screen().WindowY1(), 14);
  EXPECT_EQ(Screen().WhereX(), 4);
  EXPECT_EQ(Screen().WhereY(), 5);
  EXPECT_EQ(Screen().Attribute(), 0x20);

  // Later closes give the no-drawer signal of a configured drawer.
  SetWindow(1, 1, 80, 25, 1, 15);
  sys().ClearSoundEvents();
  OpenCashDrawer();
  // The output is still just the probe: once the drawer is off, nothing more is sent to the port.
  EXPECT_EQ(sys().DeviceOutput("COM1"), "COM1 OK\r\n");
  EXPECT_EQ(ScreenText(30, 23, 21), "No cach drawer found!");
  EXPECT_EQ(sys().SoundEvents(), (std::vector<std::string>{"tone 600 160", "tone 150 260"}));
}

TEST_F(PortsTest, PrinterThatStopsAnsweringIsGivenUpForTheDay) {
  // 13 bytes for the probe and 9 for "1234567" with its line end make 22, so the second line is
  // the first to be refused.
  sys().DeviceState("LPT1").accept_bytes = 22;  // the probe (13 bytes) and one short line
  RunPortTest("SERIAL0");
  ASSERT_EQ(PrinterPresent, 1);
  sys().ClearSoundEvents();

  PrintLine("1234567");   // fits
  PrintLine("refused");   // does not
  PrintLine("skipped");   // the printer is off now

  EXPECT_EQ(sys().DeviceOutput("LPT1"), std::string(kLpt) + "1234567\r\n");
  EXPECT_EQ(PrinterPresent, 0);
  EXPECT_EQ(ScreenText(9, 2, 36), "Printer not answering - receipts off");
  // A single tone for two lost lines: the refused line gives the notice, the skipped one is
  // dropped silently.
  EXPECT_EQ(sys().SoundEvents(), std::vector<std::string>{"tone 293 160"});
}
}  // namespace

namespace {
// The length is given because the third byte is zero; read as a plain C string, the view would end
// after two bytes.
constexpr std::string_view kPulse{"\x1Bp\x00\x19\xFA", 5};

class PrinterPortsTest : public PortsTest {};

// A serial port set to "printer": the drawer hangs on the receipt printer.
TEST_F(PrinterPortsTest, DrawerOnThePrinterGetsThePulseWhereASerialDrawerGetsOpenUp) {
  const struct {
    const char* name;
    std::string drawer_port;
    bool printer_there;
    std::string row15, row18, row21;
    std::string printed_after_close;  // after the probe
    std::vector<std::string> sounds;
  } cases[] = {
      {"COM1 on the printer", "SERIAL1", true, " Cash register found on  COM1", "NO cash register found on COM2",
       "The `open_cash_register` signal send to COM1", std::string(kPulse), {"bell", "bell"}},
      {"COM2 on the printer", "SERIAL2", true, "NO cash register found on COM1", " Cash register found on  COM2",
       "The `open_cash_register` signal send to COM2", std::string(kPulse), {"bell", "bell"}},
      {"no printer, so no drawer", "SERIAL1", false, "NO cash register found on COM1",
       "NO cash register found on COM2", "NO `open_cash_register` signal will be send", "",
       {"tone 600 160", "tone 150 260"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPosState();
    // Both serial ports are marked as the printer's drawer port, so the configured word alone
    // decides which of them carries the drawer.
    for (const char* port : {"COM1", "COM2"}) sys().DeviceState(port) = CapturedDevice{"", true, -1, "", true};
    // Without a printer the drawer cannot be reached either, so the report must call COM1 not
    // found although the port itself is present.
    sys().DeviceState("LPT1") = CapturedDevice{"", c.printer_there, -1, "LPT1: gone", false};
    RunPortTest(c.drawer_port);
    EXPECT_EQ(Trimmed(25, 15, 40), c.row15);
    EXPECT_EQ(Trimmed(25, 18, 40), c.row18);
    EXPECT_EQ(Trimmed(18, 21, 60), c.row21);
    // Nothing of the serial probe goes to the printer.
    EXPECT_EQ(sys().DeviceOutput("LPT1"), c.printer_there ? kLpt : "");
    SetWindow(1, 1, 80, 25, 1, 15);
    sys().ClearSoundEvents();
    OpenCashDrawer();
    // The pulse follows the probe on LPT1 with no line end added, and both serial outputs stay
    // empty.
    EXPECT_EQ(sys().DeviceOutput("LPT1"), (c.printer_there ? kLpt : "") + c.printed_after_close);
    EXPECT_EQ(sys().DeviceOutput("COM1"), "");
    EXPECT_EQ(sys().DeviceOutput("COM2"), "");
    EXPECT_EQ(sys().SoundEvents(), c.sounds);
  }
}

// Row 23 is for the printer and row 24 for the drawer. A reason is shown when the device is wanted
// and not found, so a missing COM1 goes unmentioned under SERIAL0. A drawer that hangs on a
// missing printer gets a sentence of its own instead of the serial device's reason.
TEST_F(PrinterPortsTest, TheReasonOfADeviceNotFoundStandsBelowTheReport) {
  const struct {
    const char* name;
    std::string drawer_port;
    bool printer_there, com1_there, com1_on_printer;
    std::string row23, row24;
  } cases[] = {
      {"everything found", "SERIAL1", true, true, false, "", ""},
      {"no printer", "SERIAL0", false, true, false, "/dev/usb/lp0: Permission denied - the user needs group lp", ""},
      {"no drawer line", "SERIAL1", true, false, false, "", "/dev/ttyS0: Permission denied - the user needs group dialout"},
      {"a drawer line not asked for is not explained", "SERIAL0", true, false, false, "", ""},
      {"drawer on the printer, no printer", "SERIAL1", false, true, true,
       "/dev/usb/lp0: Permission denied - the user needs group lp",
       "COM1 is the printer's drawer port, and the printer was not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPosState();
    // The reason is filled in even for a printer that is there, which shows that the report leaves
    // it out when the device was found.
    sys().DeviceState("LPT1") =
        CapturedDevice{"", c.printer_there, -1, "/dev/usb/lp0: Permission denied - the user needs group lp", false};
    sys().DeviceState("COM1") = CapturedDevice{"", c.com1_there, -1,
                                               "/dev/ttyS0: Permission denied - the user needs group dialout",
                                               c.com1_on_printer};
    RunPortTest(c.drawer_port);
    EXPECT_EQ(Trimmed(4, 23, 74), c.row23);
    EXPECT_EQ(Trimmed(4, 24, 74), c.row24);
  }
  // A printer that opened but refused the probe says so, and is not looked at again.
  ResetPosState();
  // The device opens and has a reason text ready, but refuses the first byte. The report must use
  // its own wording here, since the device's reason is about failing to open.
  sys().DeviceState("LPT1") = CapturedDevice{"", true, 0, "not to be asked", false};
  RunPortTest("SERIAL0");
  EXPECT_EQ(Trimmed(4, 23, 74), "LPT1 opened but did not take the test line");
}

TEST_F(PrinterPortsTest, APrinterGivenUpIsBackWhenItTakesAnEmptyLineAtOnce) {
  sys().DeviceState("LPT1").accept_bytes = 13;  // the probe only: paper out
  // Both ports could carry the drawer, which gives the later check that COM1 stays off its
  // meaning.
  for (const char* port : {"COM1", "COM2"}) sys().DeviceState(port).printer_drawer_port = true;
  RunPortTest("SERIAL2");
  ASSERT_EQ(DrawerOnCom2, 1);
  PrintLine("refused");
  EXPECT_EQ(PrinterPresent, 0);
  // The pulse travels through the printer, so losing the printer takes the drawer with it.
  EXPECT_EQ(DrawerOnCom2, 0);
  EXPECT_EQ(ScreenText(9, 2, 47), "Printer not answering - receipts and drawer off");

  // CheckGivenUpPrinter tries the printer with an empty line; while that is refused, the flags
  // stay off and nothing is added to the output.
  CheckGivenUpPrinter();  // still out of paper
  EXPECT_EQ(PrinterPresent, 0);
  EXPECT_EQ(sys().DeviceOutput("LPT1"), kLpt);

  sys().DeviceState("LPT1").accept_bytes = -1;  // paper in
  // Removes the old notice from row 2, so that the text found there afterwards was written by the
  // second check.
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  sys().ClearSoundEvents();
  CheckGivenUpPrinter();
  EXPECT_EQ(PrinterPresent, 1);
  EXPECT_EQ(DrawerOnCom2, 1);
  EXPECT_EQ(DrawerOnCom1, 0);  // the shop's drawer is on COM2 only
  EXPECT_EQ(ScreenText(9, 2, 37), "Printer back - receipts and drawer on");
  // White on green and without a sound, unlike the red notice with its tone when the printer is
  // given up.
  EXPECT_EQ(Attr(9, 2), 0x2F);
  EXPECT_EQ(sys().SoundEvents(), std::vector<std::string>{});
  PrintLine("next receipt");
  // The empty line that served as the test stays on the paper, before the next receipt.
  EXPECT_EQ(sys().DeviceOutput("LPT1"), std::string(kLpt) + "\r\nnext receipt\r\n");

  // Once back, nothing more is checked.
  sys().DeviceState("LPT1").output.clear();
  // The output was emptied just before, so even a single empty line sent to test a working printer
  // would show.
  CheckGivenUpPrinter();
  EXPECT_EQ(sys().DeviceOutput("LPT1"), "");
}

TEST_F(PrinterPortsTest, APrinterMissingAtStartUpIsNotLookedForDuringTheDay) {
  sys().DeviceState("LPT1").present = false;
  RunPortTest("SERIAL0");
  // PrinterPresent is 0 here just as after a give-up, but this printer was never found. The check
  // must tell the two apart and leave LPT1 alone, even though it would answer by now.
  sys().DeviceState("LPT1").present = true;
  CheckGivenUpPrinter();
  EXPECT_EQ(PrinterPresent, 0);
  EXPECT_EQ(sys().DeviceOutput("LPT1"), "");
}
}  // namespace

}  // namespace pos
