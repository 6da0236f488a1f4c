#include "pos/title_banner.h"

#include "common/kit/screen_kit.h"

namespace pos {
namespace {
// Drawn with stand-ins so the letters can be read here: '#' full block, ':' shade,
// '_' lower half block, '^' upper half block. The first letter is two rows taller than
// the rest; the last row is the letters' shadow.
constexpr const char* kArt[8] = {
    "##:  ##:",
    "##:  ##:",
    "##:  ##:  ##:  #####_   ##_   _##  _#####_  #####_     #####_",
    "##:  ##:  ##:  ##:  ##  ###_ _###  ##:  ##      ##         ##",
    " ##_##:   ##:  #####^   ##:^#^:##  ##:  ##    ###:       ###:",
    "  ###:    ##:  ##:##:   ##:   :##  ##:  ##      ##         ##",
    "   #:     ##:  ##:  ##  ##:   :##  ^#####^  #####^ ##: #####^",
    "    ^^     ^^   ^^   ^   ^^    ^^   ^^^^^    ^^^^^  ^^  ^^^^^",
};

std::string ToCodePage(const char* art) {
  std::string row;
  for (const char* p = art; *p; ++p) {
    switch (*p) {
      case '#': row += cp437::kFullBlock; break;
      case ':': row += cp437::kMediumShade; break;
      case '_': row += cp437::kLowerHalfBlock; break;
      case '^': row += cp437::kUpperHalfBlock; break;
      default: row += *p;
    }
  }
  return row;
}
}  // namespace

const std::array<std::string, 8>& TitleBannerRows() {
  static const std::array<std::string, 8> rows = [] {
    std::array<std::string, 8> r;
    for (int i = 0; i < 8; ++i) r[i] = ToCodePage(kArt[i]);
    return r;
  }();
  return rows;
}

void DrawTitleBanner() {
  const auto& rows = TitleBannerRows();
  for (int i = 0; i < 8; ++i) WriteAt(10, 5 + i, rows[i]);
}

}  // namespace pos
