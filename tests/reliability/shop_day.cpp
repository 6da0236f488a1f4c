#include "tests/reliability/shop_day.h"

#include <cstdio>
#include <fstream>

namespace shop_day {

std::string ShopDataText() {
  std::string text = "AANNA\r\nBJOHNSON   X\r\nCCLARA\r\nDDAVID\r\nEEVA\r\nSERIAL0\r\n$ 3 10\r\n";
  for (int i = 1; i <= 18; ++i) text += i == 1 ? "  SMALL SHOP\r\n" : "\r\n";
  return text;
}

std::string PriceListText() {
  return "MILK01Milk full cream 1l            0.85 1.39 40\r\n"
         "BREAD1White bread 750g              1.20 1.95 12\r\n"
         "TEA001Black tea 50 bags             1.70 2.99 11\r\n";
}

std::string EarlierJournalText() {
  return "* START  13 Mar 26           9.00\r\n"
         "A MILK01         1      0.85      1.39      1.39        1.39        9\xF7" "01\r\n"
         "# Total*      1.55      0.00      0.00      0.14        1.55        2.00    0.45 \r\n";
}

void WriteShopFiles() {
  const std::pair<const char*, std::string> files[] = {
      {"SHOPDATA.EVC", ShopDataText()}, {"PRICELST.EVC", PriceListText()}, {"RESULT.EVC", EarlierJournalText()}};
  for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
}

void ArchiveJournal() { std::rename("RESULT.EVC", "RESULT-20260314.EVC"); }

// The waits keep the keys after a sales-person key from being taken as more of them; the
// Enter between entries leads through the idle screen to the next sale.
const char* const kPosDayKeys =
    "<ret><ret><ret><ret>"                                     // title, files, ports, printer test
    "A<wait 30>MILK01Y2<ret>TEA001Y1<ret>F<ret>C10<ret>"       // a sale paid in cash
    "<ret>B<wait 1000>BREAD1Y3<ret>F<ret>Q6.40<ret>"           // a sale paid by cheque
    "<ret>C<wait 1000>RETURNShoes<ret>ABC1231.50<ret>2.95<ret>Y2<ret>NC"  // a return, cash
    "<ret>D<wait 1000>PETTY<ret>Postage<ret>12.50<ret>YN"      // one expense
    "DAYEND<ret><ret><ret>";                                   // takings, finish, end text

const char* const kOfficeRunKeys = "xxxnnxxx";
const char* const kOfficeRunRenamingKeys = "xxxynxxx";
const char* const kOfficeRunAfterUndoKeys = "xxxxnnxxx";
const char* const kOfficeRunRenamingAfterUndoKeys = "xxxxynxxx";
const char* const kOfficeRunDeclinedKeys = "xxxnx";

}  // namespace shop_day
