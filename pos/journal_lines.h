#pragma once
// The journal's item and total lines written from the program's records.
void WriteItemLine();
void WriteTotalLine();
