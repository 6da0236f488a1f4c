#pragma once
// The options screen: today's date, the rename question and, with a printer, the print
// question; without one, the no-printer notice.

namespace office {

// Reads the system date and clock into the run date fields and sets RunMonthText.
void ReadRunDate();
void OfficeOptionsScreen();

}  // namespace office
