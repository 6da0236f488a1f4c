#pragma once
// The office's Y/N answers: a two-cell answer window, black on light grey, and the key
// loop that echoes every key in it until Y or N.

namespace office {

// Paints the cell at (column, row) light grey and leaves the two-cell answer window
// from there as the current window, the cursor in its left cell.
void OpenAnswerCell(int column, int row);
// Keys until Y or N, upper-cased; a refused key sounds the tone first. Every key is
// echoed at the cursor.
char ReadYesNoKey(unsigned refusal_hz);

}  // namespace office
