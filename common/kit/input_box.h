#pragma once
// The one-row boxes of the entry screens, that the fields echo into and that show what
// was entered. An input box's window reaches one column past its cells, so the cursor can
// stand behind the last cell without the window scrolling.

#include "common/kit/colours.h"

struct BoxColours {
  int background;
  int foreground = colour::kBlack;
};

// Clears columns x1..x2 of row y in the colours; the window is left on them, the cursor
// on the first.
void ClearBox(int x1, int y, int x2, BoxColours colours);
// Paints `cells` blanks from (x1, y) in the colours; the box's window is left set, the
// cursor on its first cell, ready for the field that reads into it.
void OpenInputBox(int x1, int y, int cells, BoxColours colours);
// The same on a window first cleared in `behind`, so the column behind the cells keeps
// nothing of what was there.
void OpenInputBox(int x1, int y, int cells, BoxColours colours, BoxColours behind);
