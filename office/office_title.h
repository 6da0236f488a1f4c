#pragma once
// The title screen: red frame, the module name and version, and the green block-letter
// banner of the screen name.

#include <array>
#include <string>

namespace office {

// The banner's eight rows (screen rows 5 to 12), 68 code page 437 bytes each, to be
// written from column 7.
const std::array<std::string, 8>& OfficeBannerRows();
void OfficeTitleScreen();

}  // namespace office
