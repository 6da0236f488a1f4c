#pragma once
// Generated shop files for the stock pass: a price list, a journal and an old stock-sold
// ledger in their real line formats, from a fixed seed. The journal mixes sale lines of
// five keys, returns, petty-cash lines whose code field is an article code, start and
// total lines and codes that are not in the price list; the price list repeats some
// codes; the old ledger holds codes that have left the price list.

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/data/journal.h"
#include "common/data/price_list.h"
#include "office/stock_ledger.h"

struct GeneratedShopSizes {
  int articles = 200;
  long journal_lines = 3000;
  int old_ledger_lines = 200;
  std::uint32_t seed = 7;
};

struct GeneratedShopFiles {
  std::string price_list, journal, old_ledger;
};

class ShopFileGenerator {
 public:
  explicit ShopFileGenerator(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}

  std::uint32_t Next(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
  }
  // Codes 0..articles-1 are in the price list; higher numbers are not.
  static std::string Code(std::uint32_t n) {
    char code[8];
    std::snprintf(code, sizeof code, "C%05u", n % 100000);
    return code;
  }
  long double Price() { return (Next(50000) + 1) / 100.0L; }

 private:
  std::uint64_t state_;
};

inline GeneratedShopFiles GenerateShopFiles(const GeneratedShopSizes& sizes) {
  ShopFileGenerator g(sizes.seed);
  GeneratedShopFiles files;
  files.price_list.reserve(static_cast<std::size_t>(sizes.articles) * 56);
  for (int i = 0; i < sizes.articles; ++i) {
    // About one line in 50 repeats an earlier code.
    const std::uint32_t n = (i > 0 && g.Next(50) == 0) ? g.Next(i) : static_cast<std::uint32_t>(i);
    char line[128];
    const long double wholesale = g.Price();
    std::snprintf(line, sizeof line, "%s%-27s  %.2Lf %.2Lf %u\r\n", ShopFileGenerator::Code(n).c_str(),
                  "Generated article", wholesale, wholesale * 1.6L, g.Next(10000));
    files.price_list += line;
  }
  const std::uint32_t code_space = static_cast<std::uint32_t>(sizes.articles + sizes.articles / 10 + 1);
  files.journal.reserve(static_cast<std::size_t>(sizes.journal_lines) * 75);
  for (long i = 0; i < sizes.journal_lines; ++i) {
    const std::uint32_t pick = g.Next(100);
    if (pick < 1) {
      files.journal += FormatStartLine(1 + g.Next(28), " Jan ", "94", g.Next(24), "07") + "\r\n";
      continue;
    }
    if (pick < 15) {
      TotalLineValues t;
      t.cash = g.Price();
      t.cheque = g.Next(4) == 0 ? g.Price() : 0;
      t.total = t.cash + t.cheque;
      t.received = t.total;
      files.journal += FormatTotalLine(t) + "\r\n";
      continue;
    }
    ItemLineValues v;
    v.code = ShopFileGenerator::Code(g.Next(code_space));
    v.hour = static_cast<int>(g.Next(24));
    v.minute_text = "05";
    v.wholesale = g.Price();
    v.sales = v.wholesale * 1.6L;
    v.unit = v.sales;
    if (pick < 20) {
      v.kind = '@';
      v.quantity = -static_cast<long>(1 + g.Next(3));
      v.wholesale = -v.wholesale;
      v.sales = v.unit = -v.sales;
    } else if (pick < 24) {
      v.kind = '$';
      v.quantity = 0;
    } else {
      v.kind = static_cast<char>('A' + g.Next(5));
      v.quantity = 1 + static_cast<long>(g.Next(999));
    }
    v.amount = v.kind == '$' ? -g.Price() : v.unit * v.quantity;
    files.journal += FormatItemLine(v) + "\r\n";
  }
  for (int i = 0; i < sizes.old_ledger_lines; ++i) {
    office::StockArticle a;
    a.ArticleCode = ShopFileGenerator::Code(g.Next(code_space));
    a.TrailingNumber = static_cast<std::int32_t>(g.Next(10000));
    a.WholesalePrice = g.Price();
    a.SalesPrice = g.Price();
    const std::int64_t run = g.Next(2000);
    files.old_ledger += office::FormatStockLedgerLine(a, run, run + g.Next(200000));
  }
  return files;
}
