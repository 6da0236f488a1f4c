/*
 * Plays the start of the program with scripted keys and checks the screens, the journal and the
 * reason given when it stops. RunPos goes through the title, the file check, the port report and,
 * if a printer answers, the printer test, each left with one Enter, and then waits for a sales
 * person. A good start is therefore recognised by the script running out there, a failed one by
 * exit code 1. Tests that run it several times reset the state and rewrite the files before each
 * run, and close the price list and the journal after it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "pos/article_lookup.h"
#include "pos/pos_state.h"
#include "pos/startup.h"
#include "pos/title_banner.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {
class StartupTest : public PosTest {
 protected:
  // A row of blanks gives an empty string: find_last_not_of returns npos, and npos + 1 wraps round
  // to 0.
  std::string Trimmed(int column, int row, int length) {
    std::string text = ScreenText(column, row, length);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

const std::string kStopLine = "ABOVE FILE IS MISSING !!!    PROGRAM STOPPED";

TEST_F(StartupTest, TitleScreenShowsTheBannerInGreen) {
  TitleScreen();
  EXPECT_EQ(ScreenText(29, 3, 22), "POINT of SALE - MODULE");
  EXPECT_EQ(Attr(29, 3), 0x0F);
  EXPECT_EQ(ScreenText(1, 1, 1), "\xC9");
  EXPECT_EQ(ScreenText(79, 25, 1), "\xBC");
  EXPECT_EQ(Attr(1, 1), 0x04) << "red frame on black";

  const auto& rows = TitleBannerRows();
  for (int i = 0; i < 8; ++i) {
    const int row = 5 + i;
    SCOPED_TRACE("row " + std::to_string(row));
    // The first two banner rows hold only 8 characters, the other six 61. The rows are stored
    // without trailing blanks, which the check on back() keeps true.
    const std::size_t width = row <= 6 ? 8 : 61;
    EXPECT_EQ(rows[i].size(), width);
    EXPECT_EQ(ScreenText(10, row, static_cast<int>(width)), rows[i]);
    EXPECT_NE(rows[i].back(), ' ') << "the row is as wide as its letters";
    for (std::size_t col = 0; col < width; ++col) {
      // Where char is signed, 0xDB or 0xDF would read as a negative number and match none of the
      // constants below, hence the cast.
      const unsigned char ch = static_cast<unsigned char>(rows[i][col]);
      const bool allowed = row == 12 ? (ch == 0xDF || ch == ' ')
                                     : (ch == 0xB1 || ch == 0xDB || ch == 0xDC || ch == 0xDF ||
                                        ch == ' ');
      EXPECT_TRUE(allowed) << "column " << col + 10 << " holds " << int(ch);
      if (ch != ' ') {
        EXPECT_EQ(Attr(10 + static_cast<int>(col), row), 0x02);
      }
    }
    // The rest of the row is checked up to column 78, just inside the frame at 79. For a width of
    // 61 that is 8 cells from column 71.
    EXPECT_EQ(Trimmed(10 + static_cast<int>(width), row, 69 - static_cast<int>(width)), "");
  }
  // Nothing else on the screen but the frame, the heading and the banner.
  for (int row : {2, 4, 13, 24}) EXPECT_EQ(Trimmed(2, row, 77), "");
}

TEST_F(StartupTest, MissingFileStopsAtTheFileCheck) {
  struct Case {
    std::string name;
    std::string missing;  // the file left out; RESULT.EVC is blocked by a directory
    std::string price_line, result_line, shop_line, fault_line;
    std::string file, error;  // the stop's reason: the file, the folder and this
  };
  const std::string ok_price = "The file  PRICELST.EVC  is >>   OK   <<";
  const std::string ok_result = "The file  RESULT.EVC    is >>   OK   <<";
  const std::string ok_shop = "The file  SHOPDATA.EVC  is >>   OK   <<";
  // Each case spoils one file and expects the other two to be reported OK, which shows that the
  // check goes on after a failure instead of stopping at the first.
  const std::vector<Case> cases = {
      {"price list missing", "PRICELST.EVC", "The file  PRICELST.EVC  is >> NOT OK <<",
       ok_result, ok_shop, "", "PRICELST.EVC", "No such file or directory"},
      {"journal cannot be created", "RESULT.EVC", ok_price,
       "The file  RESULT.EVC    is >> NOT OK <<", ok_shop, "", "RESULT.EVC", "Is a directory"},
      {"shop data missing", "SHOPDATA.EVC", ok_price, ok_result,
       "The file  SHOPDATA.EVC  is >> NOT OK <<", "", "SHOPDATA.EVC", "No such file or directory"},
      {"shop data line 7 unreadable", "line 7", ok_price, ok_result,
       "The file  SHOPDATA.EVC  is >> NOT OK <<",
       "SHOPDATA.EVC line 7: the number cannot be read", "SHOPDATA.EVC", "line 7: the number cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPosState();
    // The journal's place may hold a directory from the case before, and remove_all clears that as
    // well as a plain file.
    std::filesystem::remove_all(dir() / "RESULT.EVC");
    WriteShop();
    // Deleting the journal would not make the check fail, since a missing one is created. A
    // directory under its name is what stops it from being opened.
    if (c.missing == "RESULT.EVC")
      std::filesystem::create_directory(dir() / "RESULT.EVC");
    else if (c.missing == "line 7")
      WriteFile("SHOPDATA.EVC", ShopDataText(ShopSettings{"SERIAL0", "$    three   10.00"}));
    else
      std::filesystem::remove(dir() / c.missing);
    const std::string shop_before = ReadFile("SHOPDATA.EVC");

    // One Enter is enough: a failed check ends the program without waiting for another key.
    Type("<ret>");  // the title
    const RunEnd end = RunPos();

    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(end.reason, ReasonAbout(c.file, c.error));
    EXPECT_EQ(ScreenText(11, 7, 60), "CHECKING for files PRICELST.EVC ,RESULT.EVC and SHOPDATA.EVC");
    EXPECT_EQ(ScreenText(11, 8, 60), std::string(60, '\xCD'));
    EXPECT_EQ(ScreenText(21, 12, 39), c.price_line);
    EXPECT_EQ(ScreenText(21, 15, 39), c.result_line);
    EXPECT_EQ(ScreenText(21, 18, 39), c.shop_line);
    // Row 20 is blank unless the shop data was found but could not be read; then it names the
    // file, the line and the fault.
    EXPECT_EQ(Trimmed(21, 20, 58), c.fault_line);
    EXPECT_EQ(ScreenText(18, 22, 44), kStopLine);
    EXPECT_TRUE(Screen().CursorVisible());
    // The shop data is never written on this way out.
    EXPECT_EQ(FileExists("SHOPDATA.EVC"), c.missing != "SHOPDATA.EVC");
    if (c.missing != "SHOPDATA.EVC") {
      EXPECT_EQ(ReadFile("SHOPDATA.EVC"), shop_before);
    }
    // The journal was opened (or created) before the check and stays without a start line.
    if (c.missing != "RESULT.EVC") {
      EXPECT_EQ(ReadFile("RESULT.EVC"), "");
    }
    // The stop leaves the closing to the test, and both files have to be released before the next
    // case replaces them.
    ClosePriceList();
    CloseJournal();
  }
}

TEST_F(StartupTest, TwoMissingFilesAreBothNamedInTheReason) {
  WriteShop();
  std::filesystem::remove(dir() / "PRICELST.EVC");
  std::filesystem::remove(dir() / "SHOPDATA.EVC");
  Type("<ret>");
  const RunEnd end = RunPos();
  EXPECT_EQ(end.exit_code, 1);
  // The reasons are joined with "; " in the order of the check, price list before shop data.
  EXPECT_EQ(end.reason, ReasonAbout("PRICELST.EVC", "No such file or directory") + "; " +
                            ReasonAbout("SHOPDATA.EVC", "No such file or directory"));
  EXPECT_EQ(ScreenText(21, 12, 39), "The file  PRICELST.EVC  is >> NOT OK <<");
  EXPECT_EQ(ScreenText(21, 18, 39), "The file  SHOPDATA.EVC  is >> NOT OK <<");
  ClosePriceList();
  CloseJournal();
}

TEST_F(StartupTest, MissingJournalIsCreatedAndTheDayStarts) {
  WriteShop();
  // Without a printer there is no printer test to leave, so three Enters lead to the sales person.
  // With one, a fourth would be needed.
  sys().DeviceState("LPT1").present = false;
  Type("<ret><ret><ret>");  // title, file check, port report (no printer test)
  const RunEnd end = RunPos();
  ASSERT_TRUE(end.script_ran_out) << "waits for the first sales person";
  EXPECT_EQ(ReadFile("RESULT.EVC"), "* START   5 Jan 94           9.07\r\n");
}

TEST_F(StartupTest, TaxIsOnlyChargedAboveOnePercent) {
  struct Case {
    std::string line7;
    std::uint8_t tax_active;
  };
  const Case cases[] = {{"$    3    1.00", 0}, {"$    3    1.01", 1}, {"$    3    0.00", 0},
                        {"$    3   10.00", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line7);
    ResetPosState();
    WriteFile("SHOPDATA.EVC", ShopDataText(ShopSettings{"SERIAL0", c.line7}));
    WriteFile("PRICELST.EVC", PriceListText());
    sys().DeviceState("LPT1").present = false;
    Type("<ret><ret><ret>");
    // The flag is read only after the start has run through to the sales person, so a start that
    // stopped early cannot pass for one without tax.
    ASSERT_TRUE(RunPos().script_ran_out);
    EXPECT_EQ(TaxActive, c.tax_active);
    ClosePriceList();
    CloseJournal();
  }
}

TEST_F(StartupTest, PrinterTestFollowsThePortReportWhenAPrinterAnswers) {
  WriteShop();
  Type("<ret><ret><ret><ret>");  // title, file check, port report, printer test
  ASSERT_TRUE(RunPos().script_ran_out) << "waits for the first sales person";
  // The first line break after the 31 dashes ends their line, and the other five feed the paper by
  // five empty lines.
  EXPECT_EQ(sys().DeviceOutput("LPT1"),
            " PRINTER OK\r\n" + std::string(31, '-') + "\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(ReadFile("RESULT.EVC"), "* START   5 Jan 94           9.07\r\n");
}

TEST_F(StartupTest, FinishAndEndTextScreens) {
  // FinishScreen draws over what is there, so the test first lays the blue ground that the shadow
  // colours are checked against.
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  FinishScreen();
  EXPECT_EQ(ScreenText(23, 11, 35), "   *  *  *  F I N I S H  *  *  *   ");
  EXPECT_EQ(Attr(23, 11), 0x4F);
  EXPECT_EQ(ScreenText(22, 10, 1), "\xC9");
  EXPECT_EQ(Attr(21, 11), 0x44) << "the red box reaches column 21";
  EXPECT_EQ(Attr(59, 12), 0x44) << "and column 59";
  // The shadow lies one column right of the box and half a row down: a lower half block at its
  // top, full blocks beside the rows below, and upper half blocks under the box from column 23 to
  // 60. Columns 22 and 61 on that row stay blank.
  EXPECT_EQ(ScreenText(60, 10, 1), "\xDC");
  EXPECT_EQ(ScreenText(60, 11, 1), "\xDB");
  EXPECT_EQ(ScreenText(60, 12, 1), "\xDB");
  EXPECT_EQ(Attr(60, 11), 0x10) << "black shadow on blue";
  EXPECT_EQ(ScreenText(23, 13, 38), std::string(38, '\xDF'));
  EXPECT_EQ(ScreenText(22, 13, 1), " ");
  EXPECT_EQ(ScreenText(61, 13, 1), " ");

  // Clears the finish box away, so that the texts found next come from EndTextScreen.
  SetWindow(1, 1, 80, 25, 1, 15);
  ClearWindow();
  EndTextScreen();
  EXPECT_EQ(ScreenText(18, 7, 46), "VIRMO3.3 is now finish and all results of your");
  EXPECT_EQ(ScreenText(18, 11, 45), "should now run VIRMOO3.3 to move all monetary");
  EXPECT_EQ(ScreenText(33, 17, 14), "file SOLD.EVC.");
  EXPECT_EQ(ScreenText(2, 1, 1), "\xC9");
}
}  // namespace

}  // namespace pos
