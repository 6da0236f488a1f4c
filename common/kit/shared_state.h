#pragma once
// The program-wide values of the kit in one record whose members carry their
// program-start values: the current article, the entry-field results and the screen
// kit's pauses, date texts and last key. Their own headers give each its name, a
// reference to its member here, so the screens read them as before. The shop data
// (TheShopData) is the data layer's own.

#include "common/data/price_list.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"

struct SharedState {
  PriceListEntry CurrentArticle;
  EntryFieldResults EntryResults;
  ScreenKitValues Kit;
};
extern SharedState Shared;

// Puts every value above and the shop data back to their program-start values; the
// journal is closed (a failing flush of a journal left open by an interrupted run is
// ignored here). Tests run many days in one process.
void ResetSharedState();
