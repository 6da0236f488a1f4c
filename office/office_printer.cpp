/*
 * Opens the printer once into the shared PrinterFile, probes it and sends text through it until a
 * write is refused. An empty PrinterFile means no printer, and PrintText then does nothing.
 * OpenOfficePrinter comes first, since the probe uses what it opened.
 */
#include "office/office_printer.h"

#include "common/kit/device_notice.h"
#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"
#include "office/office_state.h"

namespace office {

void OpenOfficePrinter() { PrinterFile = Sys().OpenDevice("LPT1"); }

void ProbePrinter() { PrinterPresent = PrinterFile && PrinterFile->Write("X\r\n") ? 1 : 0; }

void PrintText(std::string_view bytes) {
  if (!PrinterFile || PrinterFile->Write(bytes)) return;
  // Released before the notice, so later calls return at the first test and the notice appears
  // once.
  PrinterFile.reset();
  DeviceGivenUpNotice("Printer not answering - nothing more is printed");
}

void OfficePrinterTestScreen() {
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(28, 4, "TESTING THE PRINTER NOW");
  GotoXY(28, 5);
  WriteRepeated(cp437::kDoubleHorizontal, 23);
  WriteAt(19, 8, "printing now a line ----- and 5 line feed`s");
  PrintText(std::string(31, '-') + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  WriteAt(36, 11, "D O N E");
  WriteAt(34, 12, std::string(2, cp437::kSingleHorizontal) + std::string(7, cp437::kDoubleHorizontal) +
                      std::string(2, cp437::kSingleHorizontal));
  WriteAt(20, 15, "Make sure you heard the printer working.");
  WriteAt(6, 18, "If the printer did not work, then check the connections and switches");
  WriteAt(33, 21, "and try again");
}

}  // namespace office
