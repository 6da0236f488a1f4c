// The printed report and the two result screens.

#include <gtest/gtest.h>

#include "office/office_printer.h"
#include "office/result_reports.h"
#include "tests/office/office_test_fixture.h"

namespace {

using office::JournalTotals;

// Fills the shared JournalTotals and the run's date and time before each test, so the printed
// report and both screens are checked against the same figures. The expected texts below are these
// values formatted, so a change here must be carried into them.
class ResultReportsTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    UseSalesPersons();
    office::SalesPersons[0].Name = "ANNABELLA";
    office::RunDay = 5;
    office::RunMonth = 1;
    office::RunYear = 1994;
    office::RunHour = 9;
    office::RunMinute = 5;
    auto& t = JournalTotals;
    // The leading blanks belong to the text and are printed as they stand: "RESULTS FROM "
    // followed by these two blanks gives the three blanks expected before the 5.
    t.StartText = "  5 Jan 94           8.30";
    t.ItemsSold = -2;
    t.WholesaleCost = 1234.5;
    t.ListValue = 2000;
    t.DiscListValue = 1999.99;
    t.CashTakings = 100;
    t.ChequeTakings = 50.25;
    t.CreditTakings = 10;
    t.TaxOnTakings = 14.66;
    t.PettyCash = 7.5;
    // The figures agree with each other: 100 + 50.25 + 10 = 160.25 taken, and less the 7.50 petty
    // cash the balance is 152.75. The tax is no part of either sum.
    t.TotalTakings = 160.25;
    t.Balance = 152.75;
    t.PersonItems[3] = 12;
    t.PersonAmount[3] = 99.95;
  }
  // Cuts only at CR LF, so a lone CR or LF stays inside its line. Bytes after the last CR LF are
  // dropped, so a report whose last line lost its end comes out one line short.
  static std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST_F(ResultReportsTest, PrintedReportLines) {
  const std::string report = office::FormatPrintedReport();
  const std::vector<std::string> lines = SplitLines(report);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(report.size() % 2, 0u);
  const std::pair<int, const char*> expected[] = {
      {2, "   5.1.1994   RESULTS FROM   5 Jan 94           8.30"},
      {5, "    Wholesale cost $     1234.50    List price      $     2000.00"},
      {7, "    Items sold                -2    Dis-List price  $     1999.99"},
      {9, "    Cash takings   $      100.00    Cheque takings $       50.25"},
      {11, "    Credit takings $       10.00    Total on tax   $       14.66"},
      {13, "    Petty cash     $        7.50    Total takings  $      160.25"},
      {15, "                Total cash     $      152.75"},
      {19, "           Salesperson      Items sold        for $"},
      {21, "            ANNABELLA         0              0.00"},
      {27, "                 DORA        12             99.95"},
  };
  for (const auto& [number, text] : expected) EXPECT_EQ(lines[number - 1], text) << "line " << number;
  for (int number : {1, 3, 4, 6, 8, 10, 12, 14, 16, 17, 18, 20, 22, 24, 26, 28, 30}) {
    EXPECT_EQ(lines[number - 1], "") << "line " << number;
  }
}

TEST_F(ResultReportsTest, EmptyStartTextEndsTheDateLine) {
  JournalTotals.StartText.clear();
  EXPECT_EQ(SplitLines(office::FormatPrintedReport())[1], "   5.1.1994   RESULTS FROM ");
}

TEST_F(ResultReportsTest, PrintsOnlyWithPrinterAndWish) {
  for (auto [present, wanted] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
    sys().DeviceState("LPT1").output.clear();
    office::PrinterFile = Sys().OpenDevice("LPT1");
    office::PrinterPresent = static_cast<std::uint8_t>(present);
    office::PrintWanted = static_cast<std::uint8_t>(wanted);
    office::PrintResults();
    EXPECT_EQ(PrinterBytes(), present && wanted ? office::FormatPrintedReport() : "") << present << wanted;
  }
}

TEST_F(ResultReportsTest, PrinterThatStopsGetsNothingMore) {
  const std::string report = office::FormatPrintedReport();
  // Room for one whole report and 10 bytes more: the first printing goes through, the second
  // cannot fit. The byte comparison at the end also shows that no first part of the refused report
  // went out.
  sys().DeviceState("LPT1").accept_bytes = static_cast<long>(report.size()) + 10;
  office::PrinterFile = Sys().OpenDevice("LPT1");
  office::PrinterPresent = office::PrintWanted = 1;
  office::PrintResults();
  // Refused: more than the printer takes. The notice is kept in sight by a key panel,
  // and no key is scripted.
  EXPECT_THROW(office::PrintResults(), ScriptExhausted);
  EXPECT_EQ(ScreenText(9, 2, 47), "Printer not answering - nothing more is printed");
  EXPECT_EQ(Attr(9, 2), 0x4F);
  EXPECT_EQ(ScreenText(26, 25, 27), " Press any key to continue ");
  ASSERT_FALSE(sys().SoundEvents().empty());
  EXPECT_EQ(sys().SoundEvents().front().rfind("tone 293 ", 0), 0u) << "the attention tone";
  // Given up: nothing more is sent, and no second notice or panel comes.
  const auto sounds = sys().SoundEvents().size();
  // These three bytes would fit in the 10 left over, so their absence shows that printing was
  // given up, not merely that the room ran out.
  office::PrintText("1\r\n");
  office::PrintResults();
  EXPECT_EQ(PrinterBytes(), report);
  EXPECT_EQ(sys().SoundEvents().size(), sounds);
}

TEST_F(ResultReportsTest, DayResultScreen) {
  JournalTotals.TornLines = 2;
  // The screen waits for a key and none is scripted, so the throw comes with the finished screen
  // still standing to be read.
  EXPECT_THROW(office::ShowDayResult(), ScriptExhausted);
  // Hour and minute are written without leading zeros, so five past nine stands as 9.5.
  EXPECT_EQ(ScreenText(7, 2, 65), "Daily RESULT of   5 Jan 94           8.30  * * *   5.1.1994   9.5");
  const std::pair<int, const char*> rows[] = {
      {3, "Wholesale cost     $     1234.50"}, {5, "List price         $     2000.00"},
      {7, "List price - Disc. $     1999.99"}, {9, "Items sold                    -2"},
      {11, "Cash takings       $      100.00"}, {13, "Cheque takings     $       50.25"},
      {15, "Credit takings     $       10.00"}, {17, "Total on tax       $       14.66"},
      {19, "Petty cash         $        7.50"}, {21, "Total takings      $      160.25"},
      {23, "Balance            $      152.75"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(ScreenText(24, row, 32), text) << "row " << row;
  EXPECT_EQ(ScreenText(7, 24, 46), "2 journal lines were cut short and passed over");
  EXPECT_EQ(ScreenText(26, 25, 27), " Press any key to continue ");
  EXPECT_EQ(Attr(26, 25), 0x70);
}

TEST_F(ResultReportsTest, PersonResultScreen) {
  EXPECT_THROW(office::ShowPersonResult(), ScriptExhausted);
  EXPECT_EQ(ScreenText(19, 7, 42), "Salesperson      Items sold        Total $");
  EXPECT_EQ(ScreenText(17, 11, 44), "   ANNABELLA           0                0.00");
  EXPECT_EQ(ScreenText(17, 17, 44), "        DORA          12               99.95");
}

}  // namespace
