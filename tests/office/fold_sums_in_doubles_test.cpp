// The fold's sums in doubles against Money's own arithmetic right at a halfway point of
// the 40-bit rounding, where a double sum that is not exact may round the other way:
// every step, four sums at a time or one at a time, must decline there or agree.

#include <gtest/gtest.h>

#include <cmath>

#include "office/fold_sums_in_doubles.h"
#include "office/journal_record_fold.h"
#include "tests/office/office_test_fixture.h"

namespace {

using office::JournalTotals;

struct HalfwayCase {
  const char* name;
  long double sum;    // the sums before the line
  long double added;  // the line's amounts
};

void PrintTo(const HalfwayCase& c, std::ostream* os) { *os << c.name; }

class FoldSumsHalfwayTest : public OfficeTest, public ::testing::WithParamInterface<HalfwayCase> {};

void SetSums(long double sum) {
  office::ResetJournalTotals();
  auto& t = JournalTotals;
  t.WholesaleCost = t.ListValue = t.DiscListValue = sum;
  t.CashTakings = t.ChequeTakings = t.CreditTakings = t.TotalTakings = sum;
  t.PersonAmount[0] = sum;
  t.PettyCash = sum;
}

std::vector<long double> Sums() {
  const auto& t = JournalTotals;
  return {t.WholesaleCost, t.ListValue, t.DiscListValue, t.CashTakings, t.ChequeTakings,
          t.CreditTakings, t.TotalTakings, t.PersonAmount[0], t.PettyCash};
}

TEST_P(FoldSumsHalfwayTest, DoublesDeclineOrAgreeWithMoney) {
  UseSalesPersons();
  const HalfwayCase& c = GetParam();
  FoldLineValues item, total;
  item.kind = JournalRecordKind::kItem;
  item.kind_char = 'A';
  item.quantity = 1;
  total.kind = JournalRecordKind::kTotal;
  total.kind_char = '#';
  for (int k = 0; k < 4; ++k) item.amounts[k] = static_cast<double>(c.added);
  for (double& a : total.amounts) a = static_cast<double>(c.added);
  FoldLineValues petty = item;
  petty.kind_char = '$';
  petty.quantity = 0;

  SetSums(c.sum);
  for (const FoldLineValues* line : {&item, &total}) {
    JournalRecord record;
    ToRecord(*line, record);
    office::FoldRecord(record);
  }
  const std::vector<long double> expected = Sums();
  SetSums(c.sum);
  for (const FoldLineValues* line : {&petty, &item, &total}) {
    JournalRecord record;
    ToRecord(*line, record);
    office::FoldRecord(record);
  }
  const std::vector<long double> expected_with_petty = Sums();

  // Line by line, then as one run.
  SetSums(c.sum);
  for (const FoldLineValues* line : {&item, &total}) {
    office::FoldSumsInDoubles sums;
    ASSERT_TRUE(sums.Load(JournalTotals));
    if (sums.Fold(*line)) {
      sums.Store(JournalTotals);
    } else {
      JournalRecord record;
      ToRecord(*line, record);
      office::FoldRecord(record);
    }
  }
  EXPECT_EQ(Sums(), expected);

  SetSums(c.sum);
  const FoldLineValues run[] = {petty, item, total};
  office::FoldSumsInDoubles sums;
  ASSERT_TRUE(sums.Load(JournalTotals));
  const std::size_t added = sums.FoldRun(run, 3);
  sums.Store(JournalTotals);
  for (std::size_t k = added; k < 3; ++k) {
    JournalRecord record;
    ToRecord(run[k], record);
    office::FoldRecord(record);
  }
  EXPECT_EQ(Sums(), expected_with_petty);
}

// 1 + 2^-40 is a halfway point of the 40 bits; each sum lies a hair off it, so the
// nearest double is the halfway point itself.
INSTANTIATE_TEST_SUITE_P(
    Sums, FoldSumsHalfwayTest,
    ::testing::Values(HalfwayCase{"JustBelow", 1, std::ldexp(1.0L, -40) - std::ldexp(1.0L, -60)},
                      HalfwayCase{"JustAbove", 1, std::ldexp(1.0L, -40) + std::ldexp(1.0L, -60)},
                      HalfwayCase{"ExactlyOn", 1, std::ldexp(1.0L, -40)},
                      HalfwayCase{"NegativeJustBelow", -1, -(std::ldexp(1.0L, -40) - std::ldexp(1.0L, -60))},
                      HalfwayCase{"LargeJustBelow", std::ldexp(1.0L, 30), std::ldexp(1.0L, -10) - std::ldexp(1.0L, -30)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
