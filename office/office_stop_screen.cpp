/*
 * Shows why the run stopped and ends the program, with the same message going to the screen and
 * into the stop reason.
 */
#include "office/office_stop_screen.h"

#include "common/data/stop_reason.h"
#include "common/kit/screen_kit.h"
#include "office/office_tones.h"

namespace office {
namespace {

constexpr std::size_t kTextWidth = 70;

}  // namespace

void OfficeStopScreen(const std::string& headline, const std::string& file, const std::string& message,
                      const std::string& ledgers_note) {
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  // Centres on column 41: a headline of 31 characters starts at 41 - 15 = 26 and ends at 56.
  WriteAt(static_cast<int>(41 - headline.size() / 2), 4, headline);
  int row = 8;
  // Rows 8 to 16 hold nine pieces of 70, so the screen shows at most 630 characters; a message of
  // 150 fills three rows with 70, 70 and 10.
  for (std::size_t at = 0; at < message.size() && row <= 16; at += kTextWidth, ++row) {
    WriteAt(6, row, message.substr(at, kTextWidth));
  }
  WriteAt(6, 19, ledgers_note);
  OfficeAlarm();
  ShowCursor();
  StopProgram(StopReason(file, message));
}

void OfficeDataErrorScreen(const DataFileError& error) {
  OfficeStopScreen("A FILE CANNOT BE READ - STOPPED", error.file, error.what(),
                   "No ledger has been changed. Mend the file and run the program again.");
}

}  // namespace office
