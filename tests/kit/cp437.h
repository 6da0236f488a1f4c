#pragma once
// The code page 437 bytes the kit draws, as text pieces for expected screen rows.

#define CP_H "\xCD"   // double horizontal line, also the DateTimeLine separator
#define CP_V "\xBA"   // double vertical line
#define CP_TL "\xC9"  // top left corner
#define CP_TR "\xBB"
#define CP_BL "\xC8"
#define CP_BR "\xBC"
#define CP_APPROX "\xF7"  // between hour and minute
