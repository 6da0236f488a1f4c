#include "pos/ports.h"

#include <string>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "pos/pos_state.h"

namespace {
constexpr const char* kLineEnd = "\r\n";

// Probes write one line; a device that was not opened refuses it like one that fails.
bool WriteProbe(const std::unique_ptr<Device>& device, const std::string& line) {
  return device && device->Write(line + kLineEnd);
}

// A device that stops taking output during the day is given up with a notice in the
// top row, leaving the window, cursor and colours of the screen in use as they were.
void DeviceGivenUpNotice(const std::string& text) {
  TextScreen& s = Screen();
  const int x1 = s.WindowX1(), y1 = s.WindowY1(), x2 = s.WindowX2(), y2 = s.WindowY2();
  const int cx = s.WhereX(), cy = s.WhereY();
  const int background = s.Background(), foreground = s.Foreground();
  SetWindow(1, 1, 80, 25, 4, 15);
  WriteAt(9, 2, text);
  s.SetWindowRect(x1, y1, x2, y2);
  s.GotoXY(cx, cy);
  s.SetBackground(background);
  s.SetForeground(foreground);
  Beep();
}

std::unique_ptr<Device>& PortFile(int port) { return port == 1 ? Com1File : Com2File; }
std::uint8_t& PortFlag(int port) { return port == 1 ? DrawerOnCom1 : DrawerOnCom2; }
}  // namespace

void OpenCom1() {
  Com1File = Sys().OpenDevice("COM1");
  DrawerOnCom1 = Com1File ? 1 : 0;
}

void OpenCom2() {
  Com2File = Sys().OpenDevice("COM2");
  DrawerOnCom2 = Com2File ? 1 : 0;
}

void OpenPrinter() {
  PrinterFile = Sys().OpenDevice("LPT1");
  PrinterPresent = PrinterFile ? 1 : 0;
}

void PortTestScreen() {
  const std::string& port = TheShopData.DrawerPort;
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  MakeTimeText();
  WriteDateTimeLine();
  WriteAt(23, 5, "TESTING SERIAL AND PARALLEL PORTS");
  GotoXY(23, 6);
  WriteRepeated(205, 33);

  PrinterPresent = WriteProbe(PrinterFile, " PRINTER OK") ? 1 : 0;
  WriteAt(27, 9, PrinterPresent == 1 ? "Found a printer connected" : "Found NO printer connected");

  if (port == "SERIAL0") {
    WriteAt(27, 12, "NO cash register connected");
    DrawerOnCom1 = 0;
    DrawerOnCom2 = 0;
  }
  std::string drawer_device_name;
  if (port == "SERIAL1") {
    DrawerOnCom1 = WriteProbe(Com1File, "COM1 OK") ? 1 : 0;
    DrawerOnCom2 = 0;
  }
  if (port == "SERIAL2") {
    DrawerOnCom2 = WriteProbe(Com2File, "COM2 OK") ? 1 : 0;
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
}

void PrinterTestScreen() {
  if (PrinterPresent != 1) return;
  DrawDoubleFrame(2, 1, 79, 25, 1, 15);
  MakeTimeText();
  WriteDateTimeLine();
  WriteAt(32, 6, "TESTING THE PRINTER");
  GotoXY(32, 7);
  WriteRepeated(205, 19);
  WriteAt(20, 9, "printing now a line ----- and 5 line feed`s");
  std::string test(31, '-');
  for (int i = 0; i < 6; ++i) test += kLineEnd;
  PrintText(test);
  WriteAt(37, 12, "D O N E");
  WriteAt(35, 13, "\xC4\xC4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xC4\xC4");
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
  std::unique_ptr<Device>& device = PortFile(port);
  if (!device || !device->Write(std::string("OPEN UP") + kLineEnd)) {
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
  DeviceGivenUpNotice("Printer not answering - receipts off");
}

void PrintLine(std::string_view bytes) {
  std::string line(bytes);
  line += kLineEnd;
  PrintText(line);
}
