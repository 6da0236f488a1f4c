#pragma once
// The block-letter name on the title screen.

#include <array>
#include <string>

namespace pos {

// The banner's rows 5 to 12 as code page 437 bytes, each starting at column 10.
const std::array<std::string, 8>& TitleBannerRows();
// Writes the banner into the full-screen window in the colours in force.
void DrawTitleBanner();

}  // namespace pos
