#include "common/kit/entry_fields.h"

#include "common/kit/shared_state.h"

// The results of the entry fields, shared by every screen, by their names.
std::uint8_t& EscapeFlag = Shared.EntryResults.EscapeFlag;
std::int16_t& EntryError = Shared.EntryResults.EntryError;
int& AnswerKey = Shared.EntryResults.AnswerKey;
std::string& EnteredCode = Shared.EntryResults.EnteredCode;
std::int16_t& Quantity = Shared.EntryResults.Quantity;
Money& EnteredAmount = Shared.EntryResults.EnteredAmount;
