/*
 * Turns the figures in JournalTotals and SalesPersons, with the run's date and time, into a
 * printed text and two screens. FormatPrintedReport builds the whole text in memory and
 * PrintResults hands it to the printer; the two Show functions write to the screen and end at the
 * key panel. The totals are only read here, so they must be complete before the first report is
 * made.
 */
#include "office/result_reports.h"

#include "common/kit/screen_kit.h"
#include "office/office_printer.h"
#include "office/office_state.h"

namespace office {
namespace {

// Day and month get no leading zero: day 5, month 3 and year 1999 give 5.3.1999.
std::string RunDateText() {
  return std::to_string(RunDay) + "." + std::to_string(RunMonth) + "." + std::to_string(RunYear);
}

// The right-hand labels line up only while the left labels are equally long (20 characters in the
// calls below) and the amounts fit their 12.
std::string PairLine(const char* left_label, long double left, const char* right_label,
                     long double right) {
  return std::string(left_label) + MoneyText(left, 12) + right_label + MoneyText(right, 12);
}

}  // namespace

// Blank lines come from the extra line ends: heading and figures make 20 lines and the five
// salespersons two each, 30 in all. Adding or dropping a line end changes that length.
std::string FormatPrintedReport() {
  const JournalTotalsRecord& t = JournalTotals;
  const std::string crlf = "\r\n";
  std::string out = crlf;
  out += "   " + RunDateText() + "   RESULTS FROM " + t.StartText + crlf + crlf + crlf;
  out += PairLine("    Wholesale cost $", t.WholesaleCost, "    List price      $", t.ListValue) +
         crlf + crlf;
  out += "    Items sold      " + IntText(t.ItemsSold, 12) + "    Dis-List price  $" +
         MoneyText(t.DiscListValue, 12) + crlf + crlf;
  out += PairLine("    Cash takings   $", t.CashTakings, "    Cheque takings $", t.ChequeTakings) +
         crlf + crlf;
  out += PairLine("    Credit takings $", t.CreditTakings, "    Total on tax   $", t.TaxOnTakings) +
         crlf + crlf;
  out += PairLine("    Petty cash     $", t.PettyCash, "    Total takings  $", t.TotalTakings) +
         crlf + crlf;
  out += "                Total cash     $" + MoneyText(t.Balance, 12) + crlf + crlf + crlf + crlf;
  out += "           Salesperson      Items sold        for $" + crlf + crlf;
  for (int k = 0; k < 5; ++k) {
    out += "           " + PadLeft(SalesPersons[k].Name, 10) + IntText(t.PersonItems[k], 10) +
           MoneyText(t.PersonAmount[k], 18) + crlf + crlf;
  }
  return out;
}

void PrintResults() {
  if (PrinterPresent != 1 || PrintWanted != 1) return;
  // Taken before printing, because PrintText may leave PrinterFile null; a printer that was
  // already gone causes no second wait.
  const bool had_printer = PrinterFile != nullptr;
  PrintText(FormatPrintedReport());
  // The day result screen would clear the notice of a printer given up just now at
  // once; the key panel keeps it in sight until it has been read.
  if (had_printer && !PrinterFile) PressAnyKeyGrey();
}

void ShowDayResult() {
  const JournalTotalsRecord& t = JournalTotals;
  SetWindow(1, 1, 80, 25, colour::kBlue, colour::kWhite);
  ClearWindow();
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  // The header stands one row above the first figure so that neither hides the other.
  WriteAt(7, 2, "Daily RESULT of " + t.StartText + "  * * *   " + RunDateText() + "   " +
                    std::to_string(RunHour) + "." + std::to_string(RunMinute));
  WriteLineEnd();
  struct Figure {
    const char* label;
    std::string value;
  };
  const Figure figures[] = {
      {"Wholesale cost     $", MoneyText(t.WholesaleCost, 12)},
      {"List price         $", MoneyText(t.ListValue, 12)},
      {"List price - Disc. $", MoneyText(t.DiscListValue, 12)},
      {"Items sold          ", IntText(t.ItemsSold, 12)},
      {"Cash takings       $", MoneyText(t.CashTakings, 12)},
      {"Cheque takings     $", MoneyText(t.ChequeTakings, 12)},
      {"Credit takings     $", MoneyText(t.CreditTakings, 12)},
      {"Total on tax       $", MoneyText(t.TaxOnTakings, 12)},
      {"Petty cash         $", MoneyText(t.PettyCash, 12)},
      {"Total takings      $", MoneyText(t.TotalTakings, 12)},
      {"Balance            $", MoneyText(t.Balance, 12)},
  };
  // The 11 figures take every second row, the last on 3 + 2 * 10 = 23. That leaves row 24 for the
  // notice below; a twelfth figure would fall on row 25, the bottom of the frame.
  int row = 3;
  for (const Figure& f : figures) {
    WriteAt(24, row, std::string(f.label) + f.value);
    row += 2;
  }
  if (t.TornLines > 0) {
    WriteAt(7, 24, std::to_string(t.TornLines) +
                       (t.TornLines == 1 ? " journal line was" : " journal lines were") +
                       " cut short and passed over");
  }
  PressAnyKeyGrey();
}

void ShowPersonResult() {
  const JournalTotalsRecord& t = JournalTotals;
  DrawDoubleFrame(2, 1, 79, 25, colour::kBlue, colour::kWhite);
  WriteAt(19, 7, "Salesperson      Items sold        Total $");
  for (int k = 0; k < 5; ++k) {
    // The persons stand on rows 11, 13, 15, 17 and 19. The widths 12 + 12 + 20 fill columns 17 to
    // 60.
    WriteAt(17, 11 + 2 * k,
            PadLeft(SalesPersons[k].Name, 12) + IntText(t.PersonItems[k], 12) +
                MoneyText(t.PersonAmount[k], 20));
  }
  PressAnyKeyGrey();
}

}  // namespace office
