/*
 * Builds the small shop's two data files as strings in memory; putting them on disk is left to the
 * caller.
 */
#include "tests/support/small_shop.h"

// The key comes first, then the name: "AANNA" is key A, ANNA.
const std::array<std::string, 5> kShopSalesPersonLines = {"AANNA", "BBEN", "CCLARA", "DDAVID",
                                                          "EEVA"};

const std::array<std::string, 18> kShopReceiptTexts = {
    "  SMALL SHOP", "", "  1 High Street", "", "  Tel 0123", "", "", "", "", "", "", "",
    "  Thank you", "", "", "", "", ""};

std::string ShopDataText(const ShopSettings& settings) {
  std::string text;
  // Order fixes the line numbers: persons 1 to 5, port 6, line7 7, receipt texts 8 to 25.
  for (const std::string& line : kShopSalesPersonLines) text += line + "\r\n";
  text += settings.drawer_port + "\r\n";
  text += settings.line7 + "\r\n";
  for (const std::string& line : kShopReceiptTexts) text += line + "\r\n";
  return text;
}

std::string PriceListText() {
  // Six characters of code, then the name padded to 30, so the first price starts at column 37.
  return "MILK01Milk full cream 1l            0.85 1.39 40\r\n"
         "BREAD1White bread 750g              1.20 1.95 12\r\n"
         "TEA001Black tea 50 bags             1.70 2.99 11\r\n"
         "CHEESECheddar cheese 400g           3.10 4.95 10\r\n"
         "SUGAR1Sugar white 1kg               0.80 1.29 16\r\n";
}
