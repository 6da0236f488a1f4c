#pragma once
// The journal's lines written from the program's records.

namespace pos {

// The day's start line, from the date and time texts of the screen kit.
void WriteDayStartLine();
void WriteItemLine();
void WriteTotalLine();

}  // namespace pos
