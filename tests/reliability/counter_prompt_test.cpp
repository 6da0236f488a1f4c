// The prompt told from the screen, on the real counter stopped where its keys ran out:
// each prompt the random days' feeder goes by, and fields and panels that are none of them.

#include <gtest/gtest.h>

#include <string>

#include "tests/reliability/counter_prompt.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/shop_day.h"

namespace {

// The keys run from start-up to the moment at which the prompt is judged; where names the case in
// a failure.
struct PromptCase {
  const char* where;
  std::string keys;
  CounterPrompt prompt;
};

class CounterPromptTest : public ReliabilityTest {};

TEST_F(CounterPromptTest, IsToldByTheCursorsBoxAndItsLabel) {
  // Four Enters lead through start-up to the first sales-person key.
  const std::string start = "<ret><ret><ret><ret>";
  // Most cases extend the one before by a step of the same sale. Two of MILK01 are sold: 1 paid in
  // cash falls short and asks for the payment type again, while 10 covers it and leads to the
  // question between sales.
  const PromptCase cases[] = {
      {"a panel at start-up", "<ret>", CounterPrompt::kOther},
      {"the first sales-person key", start, CounterPrompt::kSalesPerson},
      {"an item code", start + "A<wait 1000>", CounterPrompt::kItemCode},
      {"the question after a code", start + "A<wait 1000>MILK01", CounterPrompt::kOther},
      {"the quantity", start + "A<wait 1000>MILK01Y", CounterPrompt::kOther},
      {"the next item code", start + "A<wait 1000>MILK01Y2<ret>", CounterPrompt::kItemCode},
      {"the payment type", start + "A<wait 1000>MILK01Y2<ret>F<ret>", CounterPrompt::kPaymentType},
      {"the amount paid", start + "A<wait 1000>MILK01Y2<ret>F<ret>C", CounterPrompt::kOther},
      {"the payment type after one short", start + "A<wait 1000>MILK01Y2<ret>F<ret>C1<ret>",
       CounterPrompt::kPaymentType},
      {"between sales", start + "A<wait 1000>MILK01Y2<ret>F<ret>C10<ret>", CounterPrompt::kDayEnd},
      {"the next sales-person key", start + "A<wait 1000>MILK01Y2<ret>F<ret>C10<ret><ret>",
       CounterPrompt::kSalesPerson},
      {"a field of the petty-cash screen", start + "A<wait 1000>PETTY<ret>", CounterPrompt::kOther},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.where);
    // Every case starts the counter afresh, so the files of the previous run are cleared first.
    RemoveAllFiles();
    shop_day::WriteShopFiles();
    // Running out of keys shows that the counter was still waiting for one, so the screen is that
    // of the open prompt.
    ASSERT_TRUE(RunPos(c.keys).script_ran_out);
    EXPECT_EQ(PromptOnScreen(Screen()), c.prompt);
  }
}

}  // namespace
