#include "reliability/reliability_fixture.h"

#include <exception>
#include <filesystem>
#include <functional>

#include "entry_fields.h"
#include "journal.h"
#include "office_run.h"
#include "office_state.h"
#include "pos_state.h"
#include "price_list.h"
#include "reliability/shop_day.h"
#include "screen_kit.h"
#include "shop_data.h"
#include "startup.h"
#include "stock_ledger.h"

namespace {

// A run stopped by an error may leave the journal open; its flush may fail again.
void CloseJournalQuietly() {
  try {
    CloseJournal();
  } catch (const std::exception&) {
  }
}

void ResetBothPrograms() {
  ResetPosState();
  TheShopData = ShopData{};
  CurrentArticle = PriceListEntry{};
  ClosePriceList();
  CloseJournalQuietly();
  EscapeFlag = 0;
  EntryError = 0;
  AnswerKey = 0;
  EnteredCode = "      ";
  Quantity = 0;
  EnteredAmount = Money();
  LastKey = 0;
  office::ResetOfficeState();
  office::StockInputs = {};
}

RunOutcome Outcome(const std::function<void()>& program) {
  RunOutcome out;
  try {
    program();
  } catch (const ProgramExit& e) {
    out.exited = true;
    out.exit_code = e.code;
  } catch (const ScriptExhausted&) {
    out.script_ran_out = true;
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  CloseJournalQuietly();
  return out;
}

}  // namespace

void ReliabilityTest::SetUp() {
  ScriptedTest::SetUp();
  ResetBothPrograms();
}

void ReliabilityTest::TearDown() {
  ResetBothPrograms();
  ScriptedTest::TearDown();
}

RunOutcome ReliabilityTest::RunPos(const std::string& keys) {
  ResetBothPrograms();
  sys().SetNow(shop_day::kDayStart);
  Type(keys);
  return Outcome(RunPointOfSale);
}

RunOutcome ReliabilityTest::RunOffice(const std::string& keys) {
  ResetBothPrograms();
  sys().SetNow(shop_day::kOfficeRun);
  Type(keys);
  return Outcome([] {
    struct PrinterRelease {
      ~PrinterRelease() { office::PrinterFile.reset(); }
    } release;
    office::RunOffice();
  });
}

std::map<std::string, std::string> ReliabilityTest::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    const std::string name = entry.path().filename().string();
    files[name] = ReadFile(name);
  }
  return files;
}

void ReliabilityTest::RemoveAllFiles() const {
  for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove_all(entry.path());
}
