/*
 * Tells which prompt is waiting by matching the cursor's place and the text on its row against a
 * small table; the first match wins, and no match gives kOther.
 */
#include "tests/reliability/counter_prompt.h"

#include <string>

namespace {

struct PromptPlace {
  CounterPrompt prompt;
  int column, row;    // the cursor, in the prompt's box
  const char* label;  // on the cursor's row
};

// kItemCode and kDayEnd share column 30, row 5, so only the label separates them.
constexpr PromptPlace kPlaces[] = {
    {CounterPrompt::kSalesPerson, 35, 3, "Sales Person Code >"},
    {CounterPrompt::kItemCode, 30, 5, "Item Code or `F` >"},
    {CounterPrompt::kDayEnd, 30, 5, "Type DAYEND or <"},
    {CounterPrompt::kPaymentType, 71, 5, "Cash-cheQue-crediT ? >"},
};

}  // namespace

CounterPrompt PromptOnScreen(const TextScreen& screen) {
  for (const PromptPlace& p : kPlaces)
    if (screen.CursorColumn() == p.column && screen.CursorRow() == p.row &&
        screen.RowText(p.row).find(p.label) != std::string::npos)
      return p.prompt;
  return CounterPrompt::kOther;
}
