// Whole runs of the office program on the scripted backend: the file check's stops, a
// run with the printed report, a run without a printer, a second run over the same
// journal, the rename question, and the stop on a file that cannot be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "office/result_reports.h"
#include "tests/office/journal_lines.h"
#include "tests/office/office_test_fixture.h"
#include "tests/support/old_file_endings.h"

namespace {

class OfficeRunTest : public OfficeTest {
 protected:
  void WriteShop() {
    WriteShopData();
    WriteFile("PRICELST.EVC", Lines({PriceLine("BR0001", "1.50", "2.95", 12), PriceLine("MI0002", "0.50", "0.90", 3)}));
    WriteFile("RESULT.EVC", Lines({StartLine(5), ItemLine('A', "BR0001", 2, 1.50, 2.95, 2.95, 5.90),
                                   TotalLine(5.90, 0, 0, 0.54, 5.90), ItemLine('B', "MI0002", 3, 0.50, 0.90, 0.80, 2.40),
                                   TotalLine(0, 2.40, 0, 0, 2.40), ItemLine('@', "BR0001", -1, -1.50, -2.95, -2.95, -2.95),
                                   TotalLine(-2.95, 0, 0, 0, -2.95), ItemLine('$', "PETTY ", 0, 0, 0, 0, -1.00),
                                   TotalLine(0, 0, 0, 0, 0)}));
  }
  // A second run in the same directory starts from program start again.
  int RunAgain(std::string_view keys) {
    office::ResetOfficeState();
    sys().DeviceState("LPT1").output.clear();
    Type(keys);
    return RunOfficeProgram();
  }
  int CountOf(const std::string& event) {
    const auto& events = sys().SoundEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

const char* const kDayBlock =
    "*   5 Jan 94           8.30    ***    5. 1.1994\r\n"
    "     4       3.00        5.65        5.35         2.95        2.40         0.00\r\n"
    "                                     0.49         5.35        1.00         4.35  \r\n";
const char* const kPersonBlock =
    "*        5. 1.1994\r\n"
    "A        ANNA           2        5.90\r\n"
    "B        BERT           3        2.40\r\n"
    "C        CARL           0        0.00\r\n"
    "D        DORA           0        0.00\r\n"
    "E        EMIL           0        0.00\r\n";

// Readable test names from a data file's name: "PRICELST.EVC", 1 -> "PRICELST_EVC_1".
std::string CaseName(std::string name, std::size_t index) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(index);
}

struct CheckStopCase {
  const char* missing;
  int stop_row;
  const char* not_ok_text;
};

class FileCheckStopTest : public OfficeRunTest, public ::testing::WithParamInterface<CheckStopCase> {};

TEST_P(FileCheckStopTest, FirstMissingFileIsNamedAndTheRunStops) {
  WriteShop();
  std::remove(GetParam().missing);
  Type("x");
  EXPECT_EQ(RunOfficeProgram(), 1);
  EXPECT_EQ(LastStopReason(), ReasonAbout(GetParam().missing, "No such file or directory"));
  EXPECT_EQ(ScreenText(23, GetParam().stop_row, 37), GetParam().not_ok_text);
  for (int row = 9; row < GetParam().stop_row; row += 2) EXPECT_NE(ScreenText(23, row, 33).find(">> OK <<"), std::string::npos);
  for (int row = GetParam().stop_row + 2; row <= 22; ++row) EXPECT_EQ(ScreenText(3, row, 76), std::string(76, ' '));
  EXPECT_EQ(sys().SoundEvents().back(), "tone 200 800");
  // The appended files exist even when the check stops the run.
  EXPECT_TRUE(FileExists("DAYBYDAY.EVC") && FileExists("SPERSON.EVC") && FileExists("SOLD"));
}

INSTANTIATE_TEST_SUITE_P(Files, FileCheckStopTest,
                         ::testing::Values(CheckStopCase{"SHOPDATA.EVC", 9, "The file SHOPDATA.EVC is >> NOT OK <<"},
                                           CheckStopCase{"PRICELST.EVC", 11, "The file PRICELST.EVC is >> NOT OK <<"},
                                           CheckStopCase{"RESULT.EVC", 13, "The file RESULT.EVC  is  >> NOT OK <<"}),
                         [](const ::testing::TestParamInfo<CheckStopCase>& info) {
                           return CaseName(info.param.missing, info.index);
                         });

TEST_F(OfficeRunTest, RunWithPrintedReportWritesEveryLedgerAndASecondRunDoublesThem) {
  WriteShop();
  // Title, file check, printer test; N to renaming, Y to printing and Enter; the two
  // result screens; a key for the finish screen.
  Type("xxxnyok<ret>xxx");
  ASSERT_EQ(RunOfficeProgram(), 0);
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), kDayBlock);
  EXPECT_EQ(ReadFile("SPERSON.EVC"), kPersonBlock);
  EXPECT_EQ(ReadFile("SOLD.EVC"),
            "BR0001  12       1       1      1.50         1.50   |      2.95         2.95\r\n"
            "MI0002   3       3       3      0.50         1.50   |      0.90         2.70\r\n");
  EXPECT_FALSE(FileExists("SOLD"));
  EXPECT_EQ(PrinterBytes(), "X\r\n-------------------------------\r\n1\r\n2\r\n3\r\n4\r\n5\r\n" +
                                office::FormatPrintedReport());
  EXPECT_NE(PrinterBytes().find("    Items sold                 4    Dis-List price  $        5.35\r\n"),
            std::string::npos);
  EXPECT_EQ(CountOf("tone 1300 700"), 1);
  EXPECT_TRUE(Screen().CursorVisible());

  ASSERT_EQ(RunAgain("xxxnnxxx"), 0);
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), std::string(kDayBlock) + kDayBlock);
  EXPECT_EQ(ReadFile("SPERSON.EVC"), std::string(kPersonBlock) + kPersonBlock);
  EXPECT_EQ(ReadFile("SOLD.EVC"),
            "BR0001  12       1       2      1.50         1.50   |      2.95         2.95\r\n"
            "MI0002   3       3       6      0.50         1.50   |      0.90         2.70\r\n");
  // "N" to printing: the probe and the test, but no report.
  EXPECT_EQ(PrinterBytes(), "X\r\n-------------------------------\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
}

TEST_F(OfficeRunTest, RunWithoutPrinterSkipsTheTestAndThePrintQuestion) {
  WriteShop();
  NoPrinter();
  Type("xxnxxx");
  ASSERT_EQ(RunOfficeProgram(), 0);
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), kDayBlock);
  EXPECT_EQ(ReadFile("SPERSON.EVC"), kPersonBlock);
  EXPECT_EQ(CountOf("tone 200 800"), 1);
  const auto& pauses = sys().Pauses();
  EXPECT_NE(std::find(pauses.begin(), pauses.end(), 1000u), pauses.end());
}

TEST_F(OfficeRunTest, OptionsScreenEchoesRefusedKeysWithTheirTones) {
  struct Case {
    const char* keys;
    int column, row;
    const char* echo;
    const char* tone;
  };
  // A refused key sounds its question's tone and is echoed upper-cased in the answer
  // cell; the question is asked again.
  for (const Case& c : {Case{"xxxq", 70, 10, "Q", "tone 300 550"}, Case{"xxxnz", 62, 15, "Z", "tone 200 550"}}) {
    office::ResetOfficeState();
    sys().ClearSoundEvents();
    WriteShop();
    Type(c.keys);
    EXPECT_THROW(RunOfficeProgram(), ScriptExhausted);
    EXPECT_EQ(ScreenText(26, 6, 27), "TODAY`S DATE IS  5.JAN.1994");
    EXPECT_EQ(ScreenText(c.column, c.row, 1), c.echo) << c.keys;
    EXPECT_EQ(CountOf(c.tone), 1) << c.keys;
  }
}

TEST_F(OfficeRunTest, PrintAnswerDecidesTheEnterPromptAndTheCursor) {
  struct Case {
    const char* keys;
    std::uint8_t print_wanted;
    bool prompt_shown, cursor_visible;
  };
  for (const Case& c : {Case{"xxxnn", 0, false, true}, Case{"xxxny12<ret>", 1, true, false}}) {
    office::ResetOfficeState();
    WriteShop();
    Type(c.keys);
    // The run stops at the day result screen, whose panel waits for a key.
    EXPECT_THROW(RunOfficeProgram(), ScriptExhausted);
    EXPECT_EQ(office::PrintWanted, c.print_wanted) << c.keys;
    EXPECT_EQ(Screen().CursorVisible(), c.cursor_visible) << c.keys;
    EXPECT_EQ(ScreenRow(3).find("Wholesale cost"), 23u) << c.keys;
  }
  // The Enter prompt was on the options screen before the day result replaced it; its
  // typed characters are not used.
  EXPECT_EQ(office::PrintWanted, 1);
}

TEST_F(OfficeRunTest, RenameKeepsTheLedgersUnderDatedNamesAndNeverOverwrites) {
  WriteShop();
  WriteFile("DAYBYDAY.EVC", "old day ledger\r\n");
  WriteFile("SPERSON.EVC", "old person ledger\r\n");
  WriteFile("DAYBYDAY-19940105.EVC", "kept earlier today\r\n");
  Type("xxxynxxx");
  ASSERT_EQ(RunOfficeProgram(), 0);
  EXPECT_EQ(ReadFile("DAYBYDAY-19940105.EVC"), "kept earlier today\r\n");
  EXPECT_EQ(ReadFile("DAYBYDAY-19940105-2.EVC"), "old day ledger\r\n");
  EXPECT_EQ(ReadFile("SPERSON-19940105.EVC"), "old person ledger\r\n");
  // This run's blocks start fresh ledgers.
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), kDayBlock);
  EXPECT_EQ(ReadFile("SPERSON.EVC"), kPersonBlock);
}

TEST_F(OfficeRunTest, RenameShowsTheNewNames) {
  WriteShop();
  WriteFile("DAYBYDAY.EVC", "old\r\n");
  Type("xxxy");
  EXPECT_THROW(RunOfficeProgram(), ScriptExhausted);
  EXPECT_EQ(ScreenText(14, 23, 45), "DAYBYDAY.EVC is kept as DAYBYDAY-19940105.EVC");
  EXPECT_EQ(ScreenText(14, 24, 32), "SPERSON.EVC held nothing to keep");
}

struct UnreadableCase {
  const char* file;
  const char* bytes;
  const char* message;  // on the screen; the stop's reason is the file, the folder and the rest
};

class UnreadableInputTest : public OfficeRunTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableInputTest, StopsBeforeAnyLedgerIsTouched) {
  WriteShop();
  WriteFile("DAYBYDAY.EVC", "day\r\n");
  WriteFile("SPERSON.EVC", "person\r\n");
  WriteFile("SOLD.EVC", "BR0001  12       1       1      1.50         1.50   |      2.95         2.95\r\n");
  WriteFile(GetParam().file, GetParam().bytes);
  const std::string sold_before = ReadFile("SOLD.EVC");
  Type("xxx");
  EXPECT_EQ(RunOfficeProgram(), 1);
  EXPECT_NE(ScreenRow(8).find(GetParam().message), std::string::npos) << ScreenRow(8);
  const std::string message = GetParam().message;
  EXPECT_EQ(LastStopReason(), ReasonAbout(GetParam().file, message.substr(message.find(" line ") + 1)));
  EXPECT_EQ(RunAgain("xxx"), 1);
  EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), "day\r\n");
  EXPECT_EQ(ReadFile("SPERSON.EVC"), "person\r\n");
  EXPECT_EQ(ReadFile("SOLD.EVC"), sold_before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableInputTest,
    ::testing::Values(
        UnreadableCase{"RESULT.EVC", "A BR0001         x     1.50     2.95     2.95       5.90       14\xF7" "05\r\n",
                       "RESULT.EVC line 1: \"x\" is not a whole number"},
        UnreadableCase{"PRICELST.EVC",
                       "BR0001Article                        1.50 2.95 12\r\nMI0002Article                        0,50 0.90 3\r\n",
                       "PRICELST.EVC line 2: \"0,50\" is not a number"},
        UnreadableCase{"PRICELST.EVC", "BR0001Article                        1.50 2.95\r\n",
                       "PRICELST.EVC line 1: the trailing number is missing"},
        UnreadableCase{"SOLD.EVC", "BR0001  12       1     one      1.50         1.50   |      2.95         2.95\r\n",
                       "SOLD.EVC line 1: \"one\" is not a whole number"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return CaseName(info.param.file, info.index); });

TEST_F(OfficeRunTest, PriceListAndShopDataEndingAsOnOldSystemsRunAsWithoutTheirEndings) {
  WriteShop();
  const std::string prices = ReadFile("PRICELST.EVC");
  std::string shop = ReadFile("SHOPDATA.EVC");
  shop.resize(shop.find("$ 2 10\r\n") + 8);  // the office's seven lines end the file
  const auto price_endings = OldFileEndings(prices, PriceLine("OLD001", "1.00", "2.00", 3) + "\r\n");
  const auto shop_endings = OldFileEndings(shop, "left behind\r\n");
  for (std::size_t i = 0; i < price_endings.size(); ++i) {
    WriteFile("PRICELST.EVC", price_endings[i].bytes);
    WriteFile("SHOPDATA.EVC", shop_endings[i].bytes);
    for (const char* ledger : {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC"}) std::remove(ledger);
    ASSERT_EQ(RunAgain("xxxnnxxx"), 0) << price_endings[i].name;
    EXPECT_EQ(ReadFile("SPERSON.EVC"), kPersonBlock) << price_endings[i].name;
    EXPECT_EQ(ReadFile("SOLD.EVC"),
              "BR0001  12       1       1      1.50         1.50   |      2.95         2.95\r\n"
              "MI0002   3       3       3      0.50         1.50   |      0.90         2.70\r\n")
        << price_endings[i].name << "\n" << ScreenRow(8);
  }
}

TEST_F(OfficeRunTest, UnreadableTaxRateStopsBeforeTheFileCheck) {
  WriteShop();
  const std::string shop = ReadFile("SHOPDATA.EVC");
  WriteFile("SHOPDATA.EVC", shop.substr(0, shop.find("$ 2 10")) + "$ 2 ten\r\n");
  Type("x");
  EXPECT_EQ(RunOfficeProgram(), 1);
  EXPECT_NE(ScreenRow(8).find("SHOPDATA.EVC line 7"), std::string::npos) << ScreenRow(8);
  EXPECT_EQ(sys().SoundEvents().back(), "tone 200 800");
}

TEST_F(OfficeRunTest, FinishScreenEndsOnlyAfterTheCycleInWhichAKeyArrives) {
  WriteShop();
  NoPrinter();
  // The key arrives during the second cycle (a cycle is 1.7 s of tune and 3 s of pause;
  // the alarm and the no-printer notice take 1.8 s of the wait before).
  Type("xxnxx<wait 9000>x");
  ASSERT_EQ(RunOfficeProgram(), 0);
  EXPECT_EQ(CountOf("tone 750 500"), 2);
  EXPECT_EQ(ScreenText(32, 25, 17), std::string(17, ' '));
  EXPECT_TRUE(Screen().CursorVisible());
  // The key is left waiting for whoever reads the keyboard next.
  EXPECT_EQ(sys().KeysLeft(), 1u);
}

}  // namespace
