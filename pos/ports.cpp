#include "pos/ports.h"

#include <string>

#include "common/data/shop_data.h"
#include "common/kit/device_notice.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "pos/pos_state.h"

namespace pos {
namespace {
constexpr const char* kLineEnd = "\r\n";
// The receipt printer's drawer pulse: ESC p, pin 0 (drawer 1), 25 x 2 ms on, 250 x 2 ms off.
constexpr std::string_view kDrawerPulse{"\x1Bp\x00\x19\xFA", 5};

// Probes write one line; a device that was not opened refuses it like one that fails.
bool WriteProbe(const std::unique_ptr<Device>& device, const std::string& line) {
  return device && device->Write(line + kLineEnd);
}

std::unique_ptr<Device>& PortFile(int port) { return port == 1 ? Com1File : Com2File; }
std::uint8_t& PortFlag(int port) { return port == 1 ? DrawerOnCom1 : DrawerOnCom2; }
std::uint8_t& PortOnPrinter(int port) { return port == 1 ? Com1OnPrinter : Com2OnPrinter; }
std::string PortName(int port) { return "COM" + std::to_string(port); }

// A port set to be the printer's drawer port opens nothing of its own; its drawer is
// there when the printer is.
void OpenCom(int port) {
  const std::string name = PortName(port);
  PortOnPrinter(port) = Sys().PortIsPrinterDrawerPort(name) ? 1 : 0;
  PortFile(port) = PortOnPrinter(port) == 1 ? nullptr : Sys().OpenDevice(name);
  PortFlag(port) = (PortFile(port) || PortOnPrinter(port) == 1) ? 1 : 0;
}

// The drawer probe: "COMn OK" on a serial line; on the printer's drawer port, nothing
// is sent (the drawer would open) and the printer's answer counts.
bool ProbeDrawerPort(int port) {
  if (PortOnPrinter(port) == 1) return PrinterPresent == 1;
  return WriteProbe(PortFile(port), PortName(port) + " OK");
}

// Whether the shop's drawer port word has the drawer driven through this port: its own
// word, or a word that is none of the three, which drives every port that opened.
bool ShopDrivesPort(int port) {
  const std::string& word = TheShopData.DrawerPort;
  if (word == "SERIAL0" || word == "SERIAL1" || word == "SERIAL2") return word == "SERIAL" + std::to_string(port);
  return true;
}

// One line below the report for a device that was not found: why, as far as the
// machine can tell. One that opened is not looked at again (a printer may take one
// open at a time).
void WriteNotFoundReason(int row, const std::string& name, bool opened) {
  std::string reason = opened ? "" : Sys().DeviceFault(name);
  if (reason.empty()) reason = name + (opened ? " opened but did not take the test line" : " could not be opened");
  WriteAt(4, row, reason.substr(0, 74));
}

bool DrawerOnPrinterInUse() {
  return (Com1OnPrinter == 1 && DrawerOnCom1 == 1) || (Com2OnPrinter == 1 && DrawerOnCom2 == 1);
}
}  // namespace

void OpenCom1() { OpenCom(1); }

void OpenCom2() { OpenCom(2); }

void OpenPrinter() {
  PrinterFile = Sys().OpenDevice("LPT1");
  PrinterPresent = PrinterFile ? 1 : 0;
}

void PortTestScreen() {
  const std::string& port = TheShopData.DrawerPort;
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  MakeTimeText();
  WriteDateTimeLine();
  WriteAt(23, 5, "TESTING SERIAL AND PARALLEL PORTS");
  GotoXY(23, 6);
  WriteRepeated(cp437::kDoubleHorizontal, 33);

  PrinterPresent = WriteProbe(PrinterFile, " PRINTER OK") ? 1 : 0;
  WriteAt(27, 9, PrinterPresent == 1 ? "Found a printer connected" : "Found NO printer connected");
  for (int p : {1, 2})
    if (PortOnPrinter(p) == 1) PortFlag(p) = PrinterPresent;

  if (port == "SERIAL0") {
    WriteAt(27, 12, "NO cash register connected");
    DrawerOnCom1 = 0;
    DrawerOnCom2 = 0;
  }
  std::string drawer_device_name;
  if (port == "SERIAL1") {
    DrawerOnCom1 = ProbeDrawerPort(1) ? 1 : 0;
    DrawerOnCom2 = 0;
  }
  if (port == "SERIAL2") {
    DrawerOnCom2 = ProbeDrawerPort(2) ? 1 : 0;
    DrawerOnCom1 = 0;
  }
  WriteAt(25, 15, DrawerOnCom1 == 1 ? " Cash register found on  COM1" : "NO cash register found on COM1");
  WriteAt(25, 18, DrawerOnCom2 == 1 ? " Cash register found on  COM2" : "NO cash register found on COM2");
  if (DrawerOnCom1 == 1)
    drawer_device_name = "COM1";
  else if (DrawerOnCom2 == 1)
    drawer_device_name = "COM2";
  if (DrawerOnCom1 == 1 || DrawerOnCom2 == 1)
    WriteAt(18, 21, "The `open_cash_register` signal send to " + drawer_device_name);
  else
    WriteAt(18, 21, "NO `open_cash_register` signal will be send");

  if (PrinterPresent != 1) WriteNotFoundReason(23, "LPT1", PrinterFile != nullptr);
  for (int p : {1, 2}) {
    if (port != "SERIAL" + std::to_string(p) || PortFlag(p) == 1) continue;
    if (PortOnPrinter(p) == 1)
      WriteAt(4, 24, PortName(p) + " is the printer's drawer port, and the printer was not found");
    else
      WriteNotFoundReason(24, PortName(p), PortFile(p) != nullptr);
  }
}

void PrinterTestScreen() {
  if (PrinterPresent != 1) return;
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  MakeTimeText();
  WriteDateTimeLine();
  WriteAt(32, 6, "TESTING THE PRINTER");
  GotoXY(32, 7);
  WriteRepeated(cp437::kDoubleHorizontal, 19);
  WriteAt(20, 9, "printing now a line ----- and 5 line feed`s");
  std::string test(31, '-');
  for (int i = 0; i < 6; ++i) test += kLineEnd;
  PrintText(test);
  WriteAt(37, 12, "D O N E");
  WriteAt(35, 13, std::string(2, cp437::kSingleHorizontal) + std::string(7, cp437::kDoubleHorizontal) +
                      std::string(2, cp437::kSingleHorizontal));
  WriteAt(22, 17, "If you did not hear the printer working");
  WriteAt(14, 19, "then check the connections and switches, and try again.");
}

void OpenCashDrawer() {
  // Decided on the flags as the entry found them: a port given up just now has had its
  // notice already.
  const bool com1 = DrawerOnCom1 == 1;
  const bool com2 = DrawerOnCom2 == 1;
  if (com1) SendOpenUp(1);
  if (com2) SendOpenUp(2);
  if (!com1 && !com2) NoDrawerNotice();
}

void SendOpenUp(int port) {
  if (PortOnPrinter(port) == 1) {
    // A printer that fails here takes its drawer along, with the printer's notice.
    PrintText(kDrawerPulse);
    if (PrinterPresent != 1) return;
  }
  std::unique_ptr<Device>& device = PortFile(port);
  if (PortOnPrinter(port) != 1 && (!device || !device->Write(std::string("OPEN UP") + kLineEnd))) {
    // The sale is recorded already; only the drawer is given up, and from now on every
    // close gives the no-drawer signal.
    PortFlag(port) = 0;
    DeviceGivenUpNotice("Cash drawer on COM" + std::to_string(port) + " not answering - drawer off");
    return;
  }
  Write("\x07");
  PauseMs(ShortPause);
  Write("\x07");
  WriteLineEnd();
}

void NoDrawerNotice() {
  if (TheShopData.DrawerPort == "SERIAL0") {
    Write("\x07");
    return;
  }
  Sys().ToneOn(600);
  PauseMs(MediumPause);
  Sys().ToneOn(150);
  PauseMs(LongPause);
  Sys().ToneOff();
  WriteAt(30, 23, "No cach drawer found!");
}

void PrintText(std::string_view bytes) {
  if (PrinterPresent != 1) return;
  if (PrinterFile && PrinterFile->Write(bytes)) return;
  PrinterPresent = 0;
  PrinterGivenUp = 1;
  const bool drawer = DrawerOnPrinterInUse();
  for (int p : {1, 2})
    if (PortOnPrinter(p) == 1) PortFlag(p) = 0;
  DeviceGivenUpNotice(drawer ? "Printer not answering - receipts and drawer off" : "Printer not answering - receipts off");
}

void CheckGivenUpPrinter() {
  if (PrinterGivenUp != 1) return;
  // An empty line: a printer that does not take it at once is still gone.
  std::unique_ptr<Device> printer = Sys().OpenDeviceWithoutWaiting("LPT1");
  if (!printer || !printer->WriteAtOnce(kLineEnd)) return;
  PrinterFile = std::move(printer);
  PrinterPresent = 1;
  PrinterGivenUp = 0;
  for (int p : {1, 2})
    if (PortOnPrinter(p) == 1 && ShopDrivesPort(p)) PortFlag(p) = 1;
  DeviceBackNotice(DrawerOnPrinterInUse() ? "Printer back - receipts and drawer on" : "Printer back - receipts on");
}

void PrintLine(std::string_view bytes) {
  std::string line(bytes);
  line += kLineEnd;
  PrintText(line);
}

}  // namespace pos
