#include "stock_journal_scan.h"

#include <algorithm>

#include "journal_readers.h"

namespace office {

std::unordered_map<std::string, std::int64_t> ScanJournalQuantities(
    const std::string& path, const std::vector<PriceListEntry>& articles,
    const std::vector<long>& torn_lines) {
  std::unordered_map<std::string, std::int64_t> quantity;
  quantity.reserve(articles.size() * 2);
  for (const PriceListEntry& a : articles) quantity.emplace(a.ArticleCode, 0);
  StockPassReader reader(path);
  StockLine line;
  while (reader.Next(line)) {
    if (!line.counts) continue;
    const auto it = quantity.find(line.code);
    if (it == quantity.end()) continue;
    if (std::binary_search(torn_lines.begin(), torn_lines.end(), line.line_number)) continue;
    it->second += reader.ReadQuantity();
  }
  return quantity;
}

}  // namespace office
