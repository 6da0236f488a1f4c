#pragma once
// The printer on LPT1: opened once at start, probed with a line "X", tested with a rule
// and five numbered lines when it answered.

#include <string_view>

namespace office {

void OpenOfficePrinter();  // PrinterFile on LPT1 (raw mode is the device layer's)
void ProbePrinter();       // PrinterPresent := the probe line was accepted
// Sends bytes to the printer. A printer that stops accepting output after the probe
// gets nothing more in this run, so a half-printed report is not followed by garbage;
// it is given up with the notice the counter shows for its devices.
void PrintText(std::string_view bytes);
void OfficePrinterTestScreen();

}  // namespace office
