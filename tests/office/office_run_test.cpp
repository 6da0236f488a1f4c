// Whole runs of the office program on the scripted backend: the file check's stops, a
// run with the printed report, a run without a printer, a second run over the same
// journal, the rename question, and the stop on a file that cannot be read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/data/durable_file.h"
#include "common/kit/screen_kit.h"
#include "office/folded_record.h"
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
  // The books of the shop folder: each ledger and the record of what was folded.
  std::map<std::string, std::string> Books() {
    std::map<std::string, std::string> books;
    for (const char* name : {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC", "FOLDED.EVC"}) {
      books[name] = FileExists(name) ? ReadFile(name) : "(none)";
    }
    return books;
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

  // The journal still holds what was folded: Y to folding it again.
  ASSERT_EQ(RunAgain("xxxynnxxx"), 0);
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
    // The case before stopped in the middle of its run, as if killed; its record would
    // have this run undo it first.
    std::remove("OFFICE.RUN");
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

struct RenameFaultCase {
  const char* name;
  std::vector<FileFault> faults;
  bool renamed;
  const char* row23;
};

class RenameFaultTest : public OfficeRunTest, public ::testing::WithParamInterface<RenameFaultCase> {};

// Both ledgers get their dated names, or neither does; a file system without links
// (FAT) renames them plainly, and one that refuses that too (an append-only file) is
// named on the screen with its alarm.
TEST_P(RenameFaultTest, BothLedgersAreRenamedOrNeither) {
  const RenameFaultCase& c = GetParam();
  WriteShop();
  WriteFile("DAYBYDAY.EVC", "old day ledger\r\n");
  WriteFile("SPERSON.EVC", "old person ledger\r\n");
  Type("xxxy");
  {
    ScopedFileFault fault(c.faults);
    EXPECT_THROW(RunOfficeProgram(), ScriptExhausted);  // at the print question
  }
  EXPECT_EQ(FileExists("DAYBYDAY-19940105.EVC"), c.renamed);
  EXPECT_EQ(FileExists("SPERSON-19940105.EVC"), c.renamed);
  const char* day = c.renamed ? "DAYBYDAY-19940105.EVC" : "DAYBYDAY.EVC";
  const char* person = c.renamed ? "SPERSON-19940105.EVC" : "SPERSON.EVC";
  EXPECT_EQ(ReadFile(day), "old day ledger\r\n");
  EXPECT_EQ(ReadFile(person), "old person ledger\r\n");
  EXPECT_EQ(ScreenText(14, 23, static_cast<int>(std::strlen(c.row23))), c.row23);
  if (!c.renamed) {
    EXPECT_EQ(ScreenText(14, 24, 61), "Neither ledger is renamed; this run adds to both as they are.");
  }
  EXPECT_EQ(CountOf("tone 200 800"), c.renamed ? 0 : 1);
}

// The run's record takes the first rename (there is no SOLD.EVC to keep), the ledgers
// the second and third.
INSTANTIATE_TEST_SUITE_P(
    Faults, RenameFaultTest,
    ::testing::Values(
        RenameFaultCase{"links_refused", {{FileStep::kLink, 1, EPERM, 0, true}}, true,
                        "DAYBYDAY.EVC is kept as DAYBYDAY-19940105.EVC"},
        RenameFaultCase{"links_and_renames_refused",
                        {{FileStep::kLink, 1, EPERM, 0, true}, {FileStep::kRename, 2, EPERM, 0, true}}, false,
                        "CANNOT RENAME DAYBYDAY.EVC: Operation not permitted"},
        RenameFaultCase{"second_rename_refused",
                        {{FileStep::kLink, 1, EPERM, 0, true}, {FileStep::kRename, 3, EPERM}}, false,
                        "CANNOT RENAME SPERSON.EVC: Operation not permitted"},
        RenameFaultCase{"second_name_taken", {{FileStep::kLink, 2, EEXIST}}, false,
                        "CANNOT RENAME SPERSON.EVC: File exists"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeRunTest, ARunRecordsWhatItFoldedAndASecondRunAsksBeforeFoldingItAgain) {
  WriteShop();
  Type("xxxnnxxx");
  ASSERT_EQ(RunOfficeProgram(), 0);
  const std::string journal = ReadFile("RESULT.EVC");
  char checksum[9];
  std::snprintf(checksum, sizeof checksum, "%08X", office::JournalChecksum(journal));
  EXPECT_EQ(ReadFile("FOLDED.EVC"), PadLeft(std::to_string(journal.size()), 12) + "          9 " + checksum +
                                        "  5. 1.1994\r\n");
  const auto books = Books();

  // Before anything is written: the notice and the question, with the alarm.
  sys().ClearSoundEvents();
  EXPECT_THROW(RunAgain("xxx"), ScriptExhausted);
  EXPECT_EQ(ScreenText(15, 5, 53), "RESULT.EVC STILL HOLDS THE 9 LINES FOLDED ON 5 Jan 94");
  EXPECT_EQ(ScreenText(19, 15, 40), "DO YOU WANT THEM FOLDED AGAIN ?  Y/N \xC4> ");
  EXPECT_EQ(Attr(59, 15), 0x70);
  EXPECT_EQ(CountOf("tone 200 800"), 1);
  EXPECT_EQ(Books(), books);

  // N ends the run with every ledger as it was, and no work file left.
  ASSERT_EQ(RunAgain("xxxnx"), 0);
  EXPECT_EQ(Books(), books);
  EXPECT_FALSE(FileExists("SOLD"));
  EXPECT_FALSE(FileExists("OFFICE.RUN"));
}

struct LaterJournalCase {
  const char* name;
  std::string (*journal)(const std::string& folded);
  bool asked;
};

class LaterJournalTest : public OfficeRunTest, public ::testing::WithParamInterface<LaterJournalCase> {};

// Only a journal that still begins with every byte that was folded is asked about.
TEST_P(LaterJournalTest, AskedOnlyWhenTheFoldedBytesAreStillAtItsStart) {
  WriteShop();
  Type("xxxnnxxx");
  ASSERT_EQ(RunOfficeProgram(), 0);
  WriteFile("RESULT.EVC", GetParam().journal(ReadFile("RESULT.EVC")));
  EXPECT_THROW(RunAgain("xxx"), ScriptExhausted);
  EXPECT_EQ(ScreenRow(5).find("RESULT.EVC STILL HOLDS THE 9 LINES") != std::string::npos, GetParam().asked)
      << ScreenRow(5);
  EXPECT_EQ(ScreenText(10, 10, 10) == "DO YOU WAN", !GetParam().asked) << "the options screen comes at once";
}

INSTANTIATE_TEST_SUITE_P(
    Journals, LaterJournalTest,
    ::testing::Values(
        LaterJournalCase{"the_same", [](const std::string& j) { return j; }, true},
        LaterJournalCase{"the_next_day_added",
                         [](const std::string& j) { return j + StartLine(6) + "\r\n" + TotalLine(0, 0, 0, 0, 0) + "\r\n"; }, true},
        LaterJournalCase{"archived_and_a_new_day", [](const std::string&) { return StartLine(6) + "\r\n"; }, false},
        LaterJournalCase{"a_folded_byte_changed",
                         [](const std::string& j) {
                           std::string changed = j;
                           changed.replace(changed.find("Jan"), 3, "Feb");  // in the start line
                           return changed;
                         }, false},
        LaterJournalCase{"cut_short", [](const std::string& j) { return j.substr(0, j.size() - 1); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A run stopped between its ledger changes (here: at a key panel, as a kill or a power
// cut would stop it) leaves its record; the next run undoes its changes first, says so,
// and then runs as if the stopped run had never been.
// The stock-sold ledger is kept for the undo under a second name of its file; where the
// file system refuses second names (FAT), as a copy.
TEST_F(OfficeRunTest, ARunCutShortIsUndoneByTheNextBeforeItFolds) {
  for (const bool links_refused : {false, true}) {
    for (const char* cut_short_keys : {"xxxnn", "xxxyn"}) {
      SCOPED_TRACE(std::string(cut_short_keys) + (links_refused ? ", links refused" : ""));
      const ScopedFileFault fault(links_refused ? std::vector<FileFault>{{FileStep::kLink, 1, EPERM, 0, true}}
                                                : std::vector<FileFault>{});
      office::ResetOfficeState();
      WriteShop();
      WriteFile("DAYBYDAY.EVC", "old day ledger\r\n");
      WriteFile("SPERSON.EVC", "old person ledger\r\n");
      WriteFile("SOLD.EVC", "BR0001  12       1       1      1.50         1.50   |      2.95         2.95\r\n");
      std::remove("FOLDED.EVC");
      const auto before = Books();
      Type(cut_short_keys);
      EXPECT_THROW(RunOfficeProgram(), ScriptExhausted);  // at the day result, DAYBYDAY.EVC written
      ASSERT_TRUE(FileExists("OFFICE.RUN"));
      ASSERT_NE(Books(), before);
      struct stat sold {};
      ASSERT_EQ(stat("SOLD.EVC", &sold), 0);
      EXPECT_EQ(sold.st_nlink, links_refused ? 1u : 2u);  // the kept ledger is SOLD.EVC's own file

      EXPECT_THROW(RunAgain("xxx"), ScriptExhausted);  // at the panel of the undo screen
      EXPECT_EQ(ScreenText(23, 4, 33), "THE LAST OFFICE RUN WAS CUT SHORT");
      EXPECT_EQ(Books(), before);
      EXPECT_FALSE(FileExists("DAYBYDAY-19940105.EVC") || FileExists("SPERSON-19940105.EVC"));
      EXPECT_FALSE(FileExists("OFFICE.RUN") || FileExists("OFFICE.SLD"));

      ASSERT_EQ(RunAgain("xxxnnxxx"), 0);
      EXPECT_EQ(ReadFile("DAYBYDAY.EVC"), std::string("old day ledger\r\n") + kDayBlock);
      EXPECT_EQ(ReadFile("SPERSON.EVC"), std::string("old person ledger\r\n") + kPersonBlock);
      EXPECT_EQ(ReadFile("SOLD.EVC"),
                "BR0001  12       1       2      1.50         1.50   |      2.95         2.95\r\n"
                "MI0002   3       3       3      0.50         1.50   |      0.90         2.70\r\n");
    }
  }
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
    // Each ending is a first run: no ledger, and no record of an earlier fold.
    for (const char* ledger : {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC", "FOLDED.EVC"}) std::remove(ledger);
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
