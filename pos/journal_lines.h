#pragma once
// The journal's item and total lines written from the program's records.

namespace pos {

void WriteItemLine();
void WriteTotalLine();

}  // namespace pos
