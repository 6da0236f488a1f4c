#pragma once
// The small shop most scripted tests run: five sales persons A to E, 10 % tax, no cash
// drawer unless a test names its port, and a price list of five articles.

#include <array>
#include <string>

// The lines of the small shop's SHOPDATA.EVC that the tests vary.
struct ShopSettings {
  std::string drawer_port = "SERIAL0";
  std::string line7 = "$    3   10.00";  // sign "$ ", 3 feed lines, 10 % tax
};

// The five sales persons: keys A, B, C, D, E.
extern const std::array<std::string, 5> kShopSalesPersonLines;
// Receipt texts 1 to 18 of the small shop.
extern const std::array<std::string, 18> kShopReceiptTexts;

// SHOPDATA.EVC of the small shop, CR LF lines.
std::string ShopDataText(const ShopSettings& settings = {});
// PRICELST.EVC of the small shop: MILK01 1.39, BREAD1 1.95, TEA001 2.99 (and a few more).
std::string PriceListText();
