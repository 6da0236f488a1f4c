// The order in which an entry's close reaches the disk and the customer: the journal's
// total line is flushed before the drawer opens, before the receipt prints the totals
// and before the screen offers the next sale; at DAYEND every entry is flushed before
// the takings are printed.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "common/data/journal.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/run_log.h"
#include "tests/reliability/shop_day.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsJournal(const RunEvent& e, FileChangeKind kind) {
  return e.kind == RunEvent::Kind::kFile && e.file.kind == kind && e.file.path == kJournalFileName;
}

bool IsDeviceWrite(const RunEvent& e, const std::string& device, const std::string& holding) {
  return e.kind == RunEvent::Kind::kDevice && e.device == device && e.bytes.find(holding) != std::string::npos;
}

template <typename Match>
std::size_t NextAfter(const RunLog& log, std::size_t from, Match match) {
  for (std::size_t i = from + 1; i < log.events.size(); ++i)
    if (match(log.events[i])) return i;
  return kNone;
}

class CloseOrderTest : public ReliabilityTest {
 protected:
  // The shop of the scripted day with its drawer on COM1, so that every close sends it
  // OPEN UP, and a drawer opening with no sale before DAYEND.
  void RunDayWithDrawer() {
    std::string shop = shop_day::ShopDataText();
    shop.replace(shop.find("SERIAL0"), 7, "SERIAL1");
    shop_day::WriteShopFiles();
    WriteFile("SHOPDATA.EVC", shop);
    std::string keys = shop_day::kPosDayKeys;
    keys.insert(keys.find("DAYEND"), "<ret>E<wait 1000>DRAWER");
    LoggingBackend backend(sys(), log_);
    SetRunBackend(&backend);
    const RunOutcome out = RunPos(keys);
    SetRunBackend(nullptr);
    ASSERT_TRUE(out.exited && out.error.empty() && !out.script_ran_out) << out.error;
  }
  RunLog log_;
};

TEST_F(CloseOrderTest, EveryTotalLineIsOnDiskBeforeTheDrawerTheReceiptTotalsAndTheNextSale) {
  RunDayWithDrawer();
  const std::string rule(51, '-');
  int entries = 0;
  for (std::size_t i = 0; i < log_.events.size(); ++i) {
    const RunEvent& e = log_.events[i];
    if (!IsJournal(e, FileChangeKind::kWrite) || e.file.bytes.rfind("# Total*", 0) != 0) continue;
    ++entries;
    SCOPED_TRACE("entry " + std::to_string(entries));
    const std::size_t flush = NextAfter(log_, i, [](const RunEvent& x) { return IsJournal(x, FileChangeKind::kSync); });
    const std::size_t drawer = NextAfter(log_, i, [](const RunEvent& x) { return IsDeviceWrite(x, "COM1", "OPEN UP"); });
    const std::size_t totals = NextAfter(log_, i, [&](const RunEvent& x) { return IsDeviceWrite(x, "LPT1", rule); });
    const std::size_t shown = NextAfter(log_, i, [](const RunEvent& x) { return x.kind == RunEvent::Kind::kEntryDone; });
    ASSERT_NE(flush, kNone) << "the total line is never flushed";
    ASSERT_NE(drawer, kNone);
    ASSERT_NE(totals, kNone);
    ASSERT_NE(shown, kNone);
    EXPECT_LT(flush, drawer) << "the drawer opened before the total line was on disk";
    EXPECT_LT(flush, totals) << "the receipt's totals printed before the total line was on disk";
    EXPECT_LT(flush, shown) << "the next sale was offered before the total line was on disk";
    // Nothing of the entry's printer bytes between its total line and the flush.
    for (std::size_t j = i + 1; j < flush; ++j) EXPECT_NE(log_.events[j].kind, RunEvent::Kind::kDevice) << j;
  }
  EXPECT_EQ(entries, 5) << "two sales, a return, petty cash and a drawer opening";
}

TEST_F(CloseOrderTest, EveryJournalWriteIsFlushedBeforeTheTakingsArePrinted) {
  RunDayWithDrawer();
  const std::size_t takings =
      NextAfter(log_, kNone, [](const RunEvent& x) { return IsDeviceWrite(x, "LPT1", std::string("\x1Bw\0", 3)); });
  ASSERT_NE(takings, kNone);
  std::optional<std::size_t> last_write, last_flush;
  for (std::size_t i = 0; i < takings; ++i) {
    if (IsJournal(log_.events[i], FileChangeKind::kWrite)) last_write = i;
    if (IsJournal(log_.events[i], FileChangeKind::kSync)) last_flush = i;
  }
  ASSERT_TRUE(last_write && last_flush);
  EXPECT_LT(*last_write, *last_flush);
  for (std::size_t i = takings; i < log_.events.size(); ++i)
    EXPECT_FALSE(IsJournal(log_.events[i], FileChangeKind::kWrite)) << "the journal written after the takings";
}

// One flush for the start line and one for each entry's close, none for an item line.
TEST_F(CloseOrderTest, TheJournalIsFlushedOnceAtTheStartAndOncePerEntry) {
  RunDayWithDrawer();
  int flushes = 0, total_lines = 0;
  for (const RunEvent& e : log_.events) {
    flushes += IsJournal(e, FileChangeKind::kSync);
    total_lines += IsJournal(e, FileChangeKind::kWrite) && e.file.bytes.rfind("# Total*", 0) == 0;
  }
  EXPECT_EQ(flushes, 1 + total_lines);
}

}  // namespace
