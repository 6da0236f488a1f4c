#pragma once
// The program-wide values of the shared foundation in one record whose members carry
// their program-start values: the shop data, the current article, the entry-field
// results and the screen kit's pauses, date texts and last key. Their own headers give each its name, a
// reference to its member here, so the screens read them as before.

#include "entry_fields.h"
#include "price_list.h"
#include "screen_kit.h"
#include "shop_data.h"

struct SharedState {
  ShopData TheShopData;
  PriceListEntry CurrentArticle;
  EntryFieldResults EntryResults;
  ScreenKitValues Kit;
};
extern SharedState Shared;

// Puts every value above back to its program-start value; the price list and the journal
// are closed (a failing flush of a journal left open by an interrupted run is ignored
// here). Tests run many days in one process.
void ResetSharedState();
