#pragma once
// The large generated shop the office benchmarks run on, written into a fresh folder
// that becomes the current one: 20,000 articles (or as many as asked for), the journal
// lines asked for and an old stock-sold ledger of a line per article; five sales persons and a 10 percent tax rate. As in
// any run after the shop's first, FOLDED.EVC holds what the last run folded: here a
// journal half this one's length that has been moved away since (its checksum is not
// that of this journal's first half), so the run checks but does not ask.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "office/folded_record.h"
#include "office/office_state.h"
#include "tests/office/generated_shop_files.h"

struct BenchShopFolder {
  GeneratedShopSizes sizes;
  std::size_t journal_bytes = 0;
  std::filesystem::path dir;
};

inline BenchShopFolder EnterBenchShopFolder(const std::string& name, long journal_lines, int articles = 20000) {
  BenchShopFolder shop;
  shop.sizes.articles = articles;
  shop.sizes.journal_lines = journal_lines;
  shop.sizes.old_ledger_lines = articles;
  shop.dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(shop.dir);
  std::filesystem::current_path(shop.dir);
  const GeneratedShopFiles files = GenerateShopFiles(shop.sizes);
  std::ofstream(office::kPriceListName, std::ios::binary) << files.price_list;
  std::ofstream(office::kJournalName, std::ios::binary) << files.journal;
  std::ofstream(office::kStockLedgerName, std::ios::binary) << files.old_ledger;
  office::FoldedJournal folded = office::MeasureJournal(std::string_view(files.journal).substr(0, files.journal.size() / 2));
  folded.checksum = ~folded.checksum;
  folded.day = 4;
  folded.month = 1;
  folded.year = 1994;
  std::ofstream(office::kFoldedRecordName, std::ios::binary) << office::FormatFoldedRecord(folded);
  shop.journal_bytes = files.journal.size();
  for (int k = 0; k < 5; ++k) office::SalesPersons[k] = {static_cast<char>('A' + k), "PERSON"};
  TaxRate = 10;
  return shop;
}

// Back out of the folder and remove it.
inline void LeaveBenchShopFolder(const BenchShopFolder& shop) {
  std::filesystem::current_path("/");
  std::filesystem::remove_all(shop.dir);
}
