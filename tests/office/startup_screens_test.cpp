// The title, the file check when every file is there, and the printer test.

#include <gtest/gtest.h>

#include "common/kit/screen_kit.h"
#include "office/office_file_check.h"
#include "office/office_printer.h"
#include "office/office_title.h"
#include "tests/office/office_test_fixture.h"

namespace {

TEST_F(OfficeTest, TitleBannerStaysInItsFrameAndTheFirstLetterIsTaller) {
  SetWindow(1, 1, 80, 25, 0, 4);
  office::OfficeTitleScreen();
  EXPECT_EQ(ScreenText(33, 4, 15), "OFFICE   MODULE");
  EXPECT_EQ(ScreenText(30, 14, 20), "   Version:   Jan-94");
  EXPECT_EQ(Screen().At(79, 1).ch, 187);  // the frame's right side stands in column 79
  const auto& banner = office::OfficeBannerRows();
  for (int r = 0; r < 8; ++r) {
    ASSERT_EQ(banner[r].size(), 68u);
    for (unsigned char ch : banner[r]) EXPECT_TRUE(ch == ' ' || ch == 177 || ch == 219 || ch == 223 || ch == 220);
    EXPECT_EQ(ScreenText(7, 5 + r, 68), banner[r]);
    EXPECT_EQ(Attr(7, 5 + r), 0x02);
  }
  // Rows 5 and 6 hold only the first letter (nine columns with its shadow).
  for (int r = 0; r < 2; ++r) {
    EXPECT_NE(banner[r].substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(banner[r].substr(9), std::string(59, ' '));
  }
  // Every letter ends on row 12 with its shadow.
  EXPECT_NE(banner[7].find('\xDF'), std::string::npos);
}

TEST_F(OfficeTest, FileCheckWithEveryFileOk) {
  office::ShopDataOpen = office::OfficePriceListOpen = office::OfficeJournalOpen = 1;
  office::PersonLedgerOpen = office::DayLedgerOpen = office::SoldWorkOpen = 1;
  SetWindow(1, 1, 80, 25, 1, 15);
  office::OfficeFileCheckScreen();
  EXPECT_EQ(ScreenText(31, 3, 18), "CHECKING FOR FILES");
  EXPECT_EQ(ScreenText(31, 4, 18), std::string(18, '\xCD'));
  EXPECT_EQ(ScreenText(15, 7, 51), std::string(51, '\xCD'));
  EXPECT_EQ(ScreenText(23, 17, 33), "The file DAYbyDAY.EVC is >> OK <<");
  EXPECT_EQ(ScreenText(23, 19, 33), "The file SOLD.EVC is     >> OK <<");
  EXPECT_EQ(ScreenText(15, 22, 52), "All files must be  OK  or the program will not work.");
  EXPECT_TRUE(sys().SoundEvents().empty());
}

TEST_F(OfficeTest, PrinterProbeAndTest) {
  office::OpenOfficePrinter();
  office::ProbePrinter();
  ASSERT_EQ(office::PrinterPresent, 1);
  SetWindow(1, 1, 80, 25, 1, 15);
  office::OfficePrinterTestScreen();
  EXPECT_EQ(PrinterBytes(), "X\r\n-------------------------------\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(ScreenText(19, 8, 43), "printing now a line ----- and 5 line feed`s");
  EXPECT_EQ(ScreenText(34, 12, 11), "\xC4\xC4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xC4\xC4");
  EXPECT_EQ(ScreenText(33, 21, 13), "and try again");

  // A printer that refuses the probe counts as absent.
  office::ResetOfficeState();
  sys().DeviceState("LPT1").accept_bytes = 0;
  office::OpenOfficePrinter();
  office::ProbePrinter();
  EXPECT_EQ(office::PrinterPresent, 0);
}

}  // namespace
