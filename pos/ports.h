#pragma once
// The printer and the cash drawer on the serial ports, or on the printer's drawer port
// when a serial port is set to "printer".

#include <string_view>

namespace pos {

void OpenCom1();
void OpenCom2();
void OpenPrinter();
void PortTestScreen();
void PrinterTestScreen();
void OpenCashDrawer();
void SendOpenUp(int port);  // 1 or 2
void NoDrawerNotice();

// Sends bytes to the printer when PrinterPresent is 1. A printer that stops taking
// output is given up for the rest of the day (with a notice), never stopping a sale.
void PrintText(std::string_view bytes);
void PrintLine(std::string_view bytes);  // bytes, then CR LF

// At the start of a sale: a printer given up during the day is opened again and sent an
// empty line, without waiting for it; one that takes it is back, with a notice.
void CheckGivenUpPrinter();

}  // namespace pos
