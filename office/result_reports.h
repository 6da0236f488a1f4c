#pragma once
// The three reports of the day's figures: the printed report (with a printer, on
// request), the day result screen and the sales-person screen.

#include <string>

namespace office {

// The printed report's 30 lines, each ending in CR LF.
std::string FormatPrintedReport();
void PrintResults();  // only when PrinterPresent and PrintWanted
void ShowDayResult();
void ShowPersonResult();

}  // namespace office
