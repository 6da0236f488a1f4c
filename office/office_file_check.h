#pragma once
// The file check screen: one row per file in a fixed order; the first file that is not
// OK is named, the alarm sounds and the program stops with exit code 1, its reason the
// file's open error.

namespace office {

void OfficeFileCheckScreen();

}  // namespace office
