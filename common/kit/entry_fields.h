#pragma once
// The five entry fields of the counter: a Y/N question, the six-position code field, the
// 25-position description field and the two line fields for quantities and amounts.
// They work in the current window at the cursor and leave their results in the
// program-wide variables below; callers test EscapeFlag first.

#include <cstdint>
#include <string>

#include "common/data/money.h"
#include "common/data/price_list.h"
#include "common/kit/number_conversion.h"

struct EntryFieldResults {
  std::uint8_t EscapeFlag = 0;         // 1 when the user gave the entry up
  std::int16_t EntryError = 0;         // 0 valid; else the position of the first bad character
  int AnswerKey = 0;                   // 'Y', 'N' or 27; the tender keeps its payment key here
  std::string EnteredCode = "      ";  // exactly 6 characters
  std::int16_t Quantity = 0;
  Money EnteredAmount;
};
// The results by their names, each a member of Shared.EntryResults (shared_state.h).
extern std::uint8_t& EscapeFlag;
extern std::int16_t& EntryError;
extern int& AnswerKey;
extern std::string& EnteredCode;
extern std::int16_t& Quantity;
extern Money& EnteredAmount;
// The article of the line being entered at the counter (overwritten by every lookup);
// ReadDescription stores its 25 positions in its ArticleDescription. A member of Shared.
extern PriceListEntry& CurrentArticle;

void AskYesNo();
void ReadCode();
void ReadDescription();
void ReadQuantity();
void ReadAmount();

// The console line input of the two line fields: echoes at the cursor, Backspace and Esc
// edit, Enter ends the line and moves to the next row. Returns the whole typed text (at
// most 126 characters). Cursor and function keys are not part of a line: both of their
// codes are dropped.
std::string ReadLineInput();

// The line fields keep this many characters of the typed line.
constexpr std::size_t kLineFieldLength = 10;
// The largest amount ReadAmount accepts.
constexpr long double kAmountLimit = 9999999.99L;
