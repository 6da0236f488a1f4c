#include "common/kit/entry_fields.h"

// The results of the entry fields, shared by every screen.
std::uint8_t EscapeFlag = 0;
std::int16_t EntryError = 0;
int AnswerKey = 0;
std::string EnteredCode = "      ";
std::int16_t Quantity = 0;
Money EnteredAmount;
PriceListEntry CurrentArticle;
