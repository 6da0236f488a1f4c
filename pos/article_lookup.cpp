#include "pos/article_lookup.h"

#include <utility>

#include "common/data/price_list.h"
#include "common/data/stop_reason.h"
#include "common/data/text_file.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"

std::uint8_t PriceListOpen = 0;

namespace {

TextReader& PriceListFile() {
  static TextReader file;
  return file;
}

// Written at column 9 of the sale screen's description row, white on red.
void ShowLookupNotice(const std::string& text) {
  SetWindow(9, 7, 38, 7, colour::kRed, colour::kWhite);
  Write(text);
  Beep();
  PauseMs(LongPause);
}

bool CodeMatches(const std::string& line, const std::string& code) {
  return code.size() == kPriceListCodeWidth && line.size() >= kPriceListCodeWidth &&
         line.compare(0, kPriceListCodeWidth, code) == 0;
}

}  // namespace

std::string UnreadablePriceNotice(long line_number) {
  // The description row's window is 30 columns wide: a text that reaches its last column
  // takes the cursor past it, and the one-row window scrolls the text away unseen. So the
  // notice keeps to 29 columns, in fewer words for a line number too long for the whole.
  constexpr std::size_t kMostColumns = 29;
  const std::string n = std::to_string(line_number);
  std::string text;
  for (std::string words : {" PRICES UNREADABLE LINE " + n + " ", " PRICES UNREADABLE LINE " + n,
                            " BAD PRICES LINE " + n, " BAD LINE " + n}) {
    text = std::move(words);
    if (text.size() <= kMostColumns) break;
  }
  // At least the description's 27 cells, so no part of the description stays.
  if (text.size() < 27) text.append(27 - text.size(), ' ');
  return text;
}

void OpenPriceList() {
  // Edited by hand like the shop data; both programs end it at ^Z.
  TextReader opened(kPriceListFileName, FileEnd::kMarkOrEmptyLines);
  NoteOpen(kPriceListFileName, opened.IsOpen());
  PriceListFile() = std::move(opened);
  PriceListOpen = PriceListFile().IsOpen() ? 1 : 0;
}

void ClosePriceList() {
  PriceListFile().Close();
  PriceListOpen = 0;
}

bool FindArticle() {
  TextReader& in = PriceListFile();
  // Only the matching line and the last line are parsed in full: CurrentArticle must
  // end up holding the last line read, and a code comparison is all the others need.
  std::string line, previous;
  bool any_line = false;
  if (PriceListOpen == 1 && in.IsOpen()) {
    for (;;) {
      long number = in.LineNumber();
      previous.swap(line);
      if (!in.ReadLine(line)) break;
      any_line = true;
      if (!CodeMatches(line, EnteredCode)) continue;
      if (ParseCounterPriceLine(line, CurrentArticle)) return true;
      ShowLookupNotice(UnreadablePriceNotice(number));
      ClosePriceList();
      return false;
    }
    if (any_line) ParseCounterPriceLine(previous, CurrentArticle);
  }
  ShowLookupNotice(" CODE NOT FOUND us > NEW < ");
  ClosePriceList();
  return false;
}
