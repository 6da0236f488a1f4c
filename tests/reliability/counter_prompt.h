#pragma once
// Which of the counter's prompts reads the next key, told from the screen's cells: where
// the cursor stands and the label on its row. The random days' feeder goes by it, so that
// after a stray key has led the counter somewhere else its next keys fit again.

#include "common/platform/text_screen.h"

enum class CounterPrompt {
  kOther,        // none of those below: a field of an entry screen, a panel
  kSalesPerson,  // the sales-person key that starts an entry
  kItemCode,     // an item code (or F, or a command word) within a sale
  kDayEnd,       // between sales: Enter for the next sale, or DAYEND
  kPaymentType,  // C, Q or T of a payment while the sale is paid
};

CounterPrompt PromptOnScreen(const TextScreen& screen);
