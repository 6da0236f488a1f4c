/*
 * Checks the end of the day: the takings on screen and on the printer, and the shut-down that
 * writes the shop data back. Most tests fill the day totals or the shop data by hand, run the
 * screens with scripted keys and compare what is left on the screen, on LPT1 and on disk.
 * TakingsScreen returns to its caller after its key panel, while ShutDown ends the program, so the
 * two are run in that order. A write-back that fails must still end with exit code 0 and show only
 * in ShopDataOpen and, for a protected file, in a notice.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "pos/ports.h"
#include "pos/pos_state.h"
#include "pos/shop_data_write_back.h"
#include "pos/startup.h"
#include "pos/takings.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {
class TakingsTest : public PosTest {
 protected:
  // The files are written for the shut-down, but the shop data in memory is set by hand. Tests
  // that depend on the content of the file call LoadShopData, which replaces these values.
  void SetUp() override {
    PosTest::SetUp();
    WriteShop();
    TheShopData.CurrencySign = "$ ";
    TheShopData.DrawerPort = "SERIAL0";
  }
  // The port check that would find the printer is not run here, so the flag is set by hand; with
  // the flag at 0 the takings print nothing.
  void OpenPrinterDevice() {
    OpenPrinter();
    PrinterPresent = 1;
  }
};

struct TakingsCase {
  std::string name;
  std::uint8_t tax_active;
  int feed_lines;
  DayTotalsFields day;
  std::map<int, std::string> rows;  // screen row -> text from column 25
  std::string printed;
  Money till;  // DayCash afterwards
};

// The amount lines of the takings screen (rows 7 to 21 from column 25), blanks trimmed.
std::map<int, std::string> TakingsRows() {
  std::map<int, std::string> rows;
  for (int row = 7; row <= 21; row += 2) {
    // Blank rows are left out of the map, so a missing TAX line shows as a missing row 19 and an
    // unexpected line as an extra entry.
    std::string text = Screen().TextAt(25, row, 40);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (!text.empty()) rows[row] = text;
  }
  return rows;
}

TEST_F(TakingsTest, ScreenAndPrinterForms) {
  // The length is given because the sequence holds a zero byte, at which a plain C string would
  // end after two characters.
  const std::string esc_w = std::string("\x1Bw\0\r\n", 5);
  // In the first case TOTAL is 27.50, which is 20.00 + 5.00 + 2.50 and not the 27.48 given last.
  // The till holds the cash plus the petty cash, which is negative: 20.00 - 1.50 = 18.50. A feed
  // count of 3 adds three empty lines, while 0 and -2 add none.
  const std::vector<TakingsCase> cases = {
      {"a day with tax",
       1,
       3,
       DayTotalsFields{20.00L, 5.00L, 2.50L, 2.75L, -0.02L, -1.50L, 27.48L},
       {{7, "TOTAL         $       27.50"},
        {9, "ROUNDING      $       -0.02"},
        {11, "CASH          $       20.00"},
        {13, "CHEQUE        $        5.00"},
        {15, "CREDIT        $        2.50"},
        {17, "PETTYCASH     $       -1.50"},
        {19, "TAX           $        2.75"},
        {21, "CASH IN TILL  $       18.50"}},
       esc_w + "     TOTAL        $       27.50\r\n"
               "     ROUNDING     $       -0.02\r\n"
               "     CASH         $       20.00\r\n"
               "     CHEQUE       $        5.00\r\n"
               "     CREDIT       $        2.50\r\n"
               "     PETTYCASH    $       -1.50\r\n"
               "     TAX          $        2.75\r\n"
               "     CASH IN TILL $       18.50\r\n"
               "\r\n\r\n\r\n",
       18.50L},
      {"no tax: no TAX line, the others keep their rows; no feed",
       0,
       0,
       DayTotalsFields{1234567.80L, 0, 0, 99.00L, 0.03L, 0, 1234567.83L},
       {{7, "TOTAL         $  1234567.80"},
        {9, "ROUNDING      $        0.03"},
        {11, "CASH          $  1234567.80"},
        {13, "CHEQUE        $        0.00"},
        {15, "CREDIT        $        0.00"},
        {17, "PETTYCASH     $        0.00"},
        {21, "CASH IN TILL  $  1234567.80"}},
       esc_w + "     TOTAL        $  1234567.80\r\n"
               "     ROUNDING     $        0.03\r\n"
               "     CASH         $  1234567.80\r\n"
               "     CHEQUE       $        0.00\r\n"
               "     CREDIT       $        0.00\r\n"
               "     PETTYCASH    $        0.00\r\n"
               "     CASH IN TILL $  1234567.80\r\n",
       1234567.80L},
      {"only petty cash; negative feed count feeds nothing",
       1,
       -2,
       DayTotalsFields{0, 0, 0, 0, 0, -12.50L, 0},
       {{7, "TOTAL         $        0.00"},
        {9, "ROUNDING      $        0.00"},
        {11, "CASH          $        0.00"},
        {13, "CHEQUE        $        0.00"},
        {15, "CREDIT        $        0.00"},
        {17, "PETTYCASH     $      -12.50"},
        {19, "TAX           $        0.00"},
        {21, "CASH IN TILL  $      -12.50"}},
       esc_w + "     TOTAL        $        0.00\r\n"
               "     ROUNDING     $        0.00\r\n"
               "     CASH         $        0.00\r\n"
               "     CHEQUE       $        0.00\r\n"
               "     CREDIT       $        0.00\r\n"
               "     PETTYCASH    $      -12.50\r\n"
               "     TAX          $        0.00\r\n"
               "     CASH IN TILL $      -12.50\r\n",
       -12.50L},
  };
  for (const TakingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPosState();
    // The device keeps what earlier cases printed, so it is emptied before the printer is opened
    // for this one.
    sys().DeviceState("LPT1").output.clear();
    OpenPrinterDevice();
    TaxActive = c.tax_active;
    TheShopData.FeedLines = c.feed_lines;
    DayTotals = c.day;

    // Stop at the takings' key panel to read the screen.
    const RunEnd end = Run(TakingsScreen);
    // No keys were typed, so the run ends at the key panel with the takings still on the screen.
    ASSERT_TRUE(end.script_ran_out);
    EXPECT_EQ(ScreenText(4, 4, 24), "      TODAYS TAKINGS ARE");
    EXPECT_EQ(TakingsRows(), c.rows);
    EXPECT_EQ(sys().DeviceOutput("LPT1"), c.printed);
    // The run changes the totals: DayCash ends up as the cash in the till. That is why DayTotals
    // is filled anew for each case.
    EXPECT_EQ(DayTotals.DayCash, c.till);
  }
}

TEST_F(TakingsTest, WithoutPrinterNothingIsPrinted) {
  sys().DeviceState("LPT1").output.clear();
  PrinterPresent = 0;
  TaxActive = 1;
  TheShopData.FeedLines = 3;
  DayTotals = DayTotalsFields{10, 0, 0, 1, 0, 0, 10};
  ASSERT_TRUE(Run(TakingsScreen).script_ran_out);
  EXPECT_EQ(ScreenText(25, 7, 27), "TOTAL         $       10.00");
  EXPECT_EQ(sys().DeviceOutput("LPT1"), "");
}

// The takings and then the shut-down, as the day ends.
void TakingsAndShutDown() {
  TakingsScreen();
  ShutDown();
}

// After one Enter the run must neither exit nor ask for more keys, which leaves a plain return as
// the only way out.
TEST_F(TakingsTest, TheTakingsReturnAfterTheirKeyPanelAndLeaveTheShutDownToTheCaller) {
  Type("<ret>");
  const RunEnd end = Run(TakingsScreen);
  EXPECT_FALSE(end.exited);
  EXPECT_FALSE(end.script_ran_out);
  EXPECT_EQ(ScreenText(23, 11, 35).find("F I N I S H"), std::string::npos);  // no finish screen yet
}

TEST_F(TakingsTest, TakingsEndWithTheShutDown) {
  ShopSettings shop;
  // The values are the same as in the default text but spaced differently, so finding the default
  // text afterwards proves that the file was really written.
  shop.line7 = "$ 3 10";  // written back in the file's own form
  WriteFile("SHOPDATA.EVC", ShopDataText(shop));
  LoadShopData();
  Type("<ret>x<ret>");
  const RunEnd end = Run(TakingsAndShutDown);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), ShopDataText());
  EXPECT_TRUE(Screen().CursorVisible());
}
}  // namespace

namespace {
TEST_F(TakingsTest, ShopDataThatCannotBeWrittenBackStillEndsTheDayNormally) {
  // A directory in the file's place cannot be replaced by the new file.
  std::filesystem::remove(dir() / "SHOPDATA.EVC");
  // The entry inside matters: an empty directory could be removed to make room for the file, one
  // with content cannot be removed by a simple delete.
  std::filesystem::create_directories(dir() / "SHOPDATA.EVC" / "keep");
  Type("<ret><ret><ret>");
  const RunEnd end = Run(TakingsAndShutDown);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(ShopDataOpen, 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir() / "SHOPDATA.EVC" / "keep"));
  EXPECT_TRUE(Screen().CursorVisible());
}

TEST_F(TakingsTest, WriteProtectedShopDataIsLeftAsItWasAndTheLastScreenSaysSo) {
  using std::filesystem::perms;
  ShopSettings loose;
  loose.line7 = "$ 3 10";  // a write-back would give it the file's own form
  // The owner may write in the first case and nobody in the second. Both must end with code 0;
  // only the second keeps the old text and shows the notice.
  struct Case {
    perms mode;
    bool saved;
  } cases[] = {{perms::owner_read | perms::owner_write, true},
               {perms::owner_read | perms::group_read | perms::others_read, false}};
  for (const Case& c : cases) {
    // The old file is removed so that a read-only one cannot block the writing. For the same
    // reason the mode is set only after the text is in place.
    std::filesystem::remove(dir() / "SHOPDATA.EVC");
    WriteFile("SHOPDATA.EVC", ShopDataText(loose));
    std::filesystem::permissions(dir() / "SHOPDATA.EVC", c.mode);
    LoadShopData();
    Type("<ret><ret><ret>");
    const RunEnd end = Run(TakingsAndShutDown);
    EXPECT_TRUE(end.exited && end.exit_code == 0);
    EXPECT_EQ(ShopDataOpen, c.saved ? 1 : 0);
    EXPECT_EQ(ReadFile("SHOPDATA.EVC"), c.saved ? ShopDataText() : ShopDataText(loose));
    // The mode must survive the write-back too, even if a new file takes the place of the old one.
    EXPECT_EQ(std::filesystem::status(dir() / "SHOPDATA.EVC").permissions(), c.mode);
    // No temporary file may stay behind, whether the write-back went through or was refused.
    EXPECT_FALSE(FileExists("SHOPDATA.EVC.tmp"));
    // The notice in the middle of the cleared screen the program ends on, nothing else.
    std::string row12(80, ' ');
    // Index 9 is column 10. As many blanks are replaced as the notice is long, so the row keeps
    // its 80 columns; after a successful save it stays blank.
    if (!c.saved) row12.replace(9, std::string(kShopDataWriteProtectedNotice).size(), kShopDataWriteProtectedNotice);
    EXPECT_EQ(ScreenRow(12), row12);
    EXPECT_EQ(Attr(10, 12), 0x1F) << "white on the blue of the cleared screen";
    for (int row = 1; row <= 25; ++row) {
      if (row == 12) continue;
      EXPECT_EQ(ScreenRow(row), std::string(80, ' ')) << row;
    }
    EXPECT_TRUE(Screen().CursorVisible());
  }
}
}  // namespace

}  // namespace pos
