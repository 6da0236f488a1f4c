/*
 * Defines the one state object; resets assign into it, so the references to its members stay
 * valid.
 */
#include "office/office_state.h"

namespace office {

OfficeState Office;

void ResetJournalTotals() { JournalTotals = JournalTotalsRecord{}; }

void ResetOfficeState() { Office = OfficeState{}; }

}  // namespace office
