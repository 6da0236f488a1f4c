#include "stock_journal_scan.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "code_count_table.h"
#include "file_bytes.h"
#include "journal_line_parse.h"
#include "journal_readers.h"

namespace office {
namespace {

using Quantities = std::unordered_map<std::string, std::int64_t>;

bool IsTorn(const std::vector<long>& torn_lines, long line_number) {
  return std::binary_search(torn_lines.begin(), torn_lines.end(), line_number);
}

Quantities ZeroForEveryArticle(const std::vector<PriceListEntry>& articles) {
  Quantities quantity;
  quantity.reserve(articles.size() * 2);
  for (const PriceListEntry& a : articles) quantity.emplace(a.ArticleCode, 0);
  return quantity;
}

// The reader's scan of the whole file, for a journal with a line the byte scan leaves
// to it; it also gives the errors of unreadable quantities.
Quantities ScanByReader(const std::string& path, const std::vector<PriceListEntry>& articles,
                        const std::vector<long>& torn_lines) {
  Quantities quantity = ZeroForEveryArticle(articles);
  StockPassReader reader(path);
  StockLine line;
  while (reader.Next(line)) {
    if (!line.counts) continue;
    const auto it = quantity.find(line.code);
    if (it == quantity.end()) continue;
    if (IsTorn(torn_lines, line.line_number)) continue;
    it->second += reader.ReadQuantity();
  }
  return quantity;
}

// The same scan on the file's bytes, line by line; nothing when a line needs the reader.
std::optional<Quantities> ScanBytes(const std::string& path, const std::vector<PriceListEntry>& articles,
                                    const std::vector<long>& torn_lines) {
  const FileBytes file(path);
  if (!file.IsOpen()) return ZeroForEveryArticle(articles);  // no journal: nothing sold
  CodeCountTable table(articles.size());
  for (const PriceListEntry& a : articles) table.Add(a.ArticleCode);
  const std::string_view bytes = file.View();
  const char* start = bytes.data();
  const char* const end = start + bytes.size();
  // The lines are taken in batches: the table slots of a batch's codes are fetched
  // from memory together before any of them is looked up.
  struct Counted {
    std::string_view line;
    StockLineView view;
    std::uint64_t code;
    long line_number;
  };
  constexpr std::size_t kBatch = 32;
  Counted batch[kBatch];
  long line_number = 1;
  while (start != end) {
    std::size_t n = 0;
    for (; n < kBatch && start != end; ++line_number) {
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
      Counted& c = batch[n];
      c.line = std::string_view(start, static_cast<std::size_t>((lf ? lf : end) - start));
      start = lf ? lf + 1 : end;
      if (!ParseStockLine(c.line, lf != nullptr, c.view)) return std::nullopt;
      if (!c.view.counts) continue;
      c.code = CodeCountTable::Pack(c.view.code);
      c.line_number = line_number;
      table.Prefetch(c.code);
      ++n;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const Counted& c = batch[i];
      std::int64_t* counter = table.Counter(c.code);
      if (!counter || IsTorn(torn_lines, c.line_number)) continue;
      long quantity = 0;
      if (!ParseStockQuantity(c.line, c.view, quantity)) return std::nullopt;
      *counter += quantity;
    }
  }
  Quantities quantity;
  quantity.reserve(articles.size() * 2);
  for (const PriceListEntry& a : articles) quantity.emplace(a.ArticleCode, *table.Counter(a.ArticleCode));
  return quantity;
}

}  // namespace

std::unordered_map<std::string, std::int64_t> ScanJournalQuantities(
    const std::string& path, const std::vector<PriceListEntry>& articles,
    const std::vector<long>& torn_lines) {
  if (std::optional<Quantities> quantity = ScanBytes(path, articles, torn_lines)) return std::move(*quantity);
  return ScanByReader(path, articles, torn_lines);
}

}  // namespace office
