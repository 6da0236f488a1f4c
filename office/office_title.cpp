#include "office/office_title.h"

#include <vector>

#include "common/kit/screen_kit.h"

namespace office {
namespace {

// Letter faces of V I R M O O 3 . 3; 'X' is a face cell. The first letter stands seven
// rows tall, the others five; all end on the same row.
const std::vector<std::vector<std::string>> kFaces = {
    {"XX....XX", "XX....XX", "XX....XX", ".XX..XX.", ".XX..XX.", "..XXXX..", "...XX..."},
    {"XXX", ".X.", ".X.", ".X.", "XXX"},
    {"XXXXX.", "XX..XX", "XXXXX.", "XX.XX.", "XX..XX"},
    {"XX....XX", "XXX..XXX", "XX.XX.XX", "XX....XX", "XX....XX"},
    {".XXXX.", "XX..XX", "XX..XX", "XX..XX", ".XXXX."},
    {".XXXX.", "XX..XX", "XX..XX", "XX..XX", ".XXXX."},
    {"XXXXX.", "....XX", "..XXX.", "....XX", "XXXXX."},
    {"..", "..", "..", "..", "XX"},
    {"XXXXX.", "....XX", "..XXX.", "....XX", "XXXXX."},
};

constexpr int kBannerRows = 8;
constexpr char kFace = cp437::kMediumShade;

// One letter with its shadow: one column wider and one row taller than its face, bottom
// aligned in the banner's eight rows.
std::vector<std::string> LetterWithShadow(const std::vector<std::string>& face) {
  const int width = static_cast<int>(face[0].size()) + 1;
  const int top = kBannerRows - 1 - static_cast<int>(face.size());
  std::vector<std::string> rows(kBannerRows, std::string(width, ' '));
  auto is_face = [&](int c, int r) {
    const int fr = r - top;
    return fr >= 0 && fr < static_cast<int>(face.size()) && c >= 0 &&
           c < static_cast<int>(face[0].size()) && face[fr][c] == 'X';
  };
  for (int r = 0; r < kBannerRows; ++r) {
    for (int c = 0; c < width; ++c) {
      if (is_face(c, r)) {
        rows[r][c] = kFace;
      } else if (is_face(c - 1, r)) {
        // The right-hand shadow starts half a row down where nothing casts above it.
        rows[r][c] = is_face(c - 1, r - 1) || is_face(c, r - 1) ? cp437::kFullBlock : cp437::kLowerHalfBlock;
      } else if (is_face(c, r - 1) || is_face(c - 1, r - 1)) {
        rows[r][c] = cp437::kUpperHalfBlock;
      }
    }
  }
  return rows;
}

std::array<std::string, 8> BuildBanner() {
  std::array<std::string, 8> banner;
  for (std::size_t i = 0; i < kFaces.size(); ++i) {
    const std::vector<std::string> letter = LetterWithShadow(kFaces[i]);
    for (int r = 0; r < kBannerRows; ++r) {
      if (i > 0) banner[r] += ' ';
      banner[r] += letter[r];
    }
  }
  return banner;
}

}  // namespace

const std::array<std::string, 8>& OfficeBannerRows() {
  static const std::array<std::string, 8> banner = BuildBanner();
  return banner;
}

void OfficeTitleScreen() {
  ClearWindow();
  DrawDoubleFrame(1, 1, 79, 25, colour::kBlack, colour::kRed);
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kWhite);
  WriteAt(33, 4, "OFFICE   MODULE");
  WriteAt(30, 14, "   Version:   Jan-94");
  SetWindow(1, 1, 80, 25, colour::kBlack, colour::kGreen);
  const auto& banner = OfficeBannerRows();
  for (int r = 0; r < kBannerRows; ++r) WriteAt(7, 5 + r, banner[r]);
}

}  // namespace office
