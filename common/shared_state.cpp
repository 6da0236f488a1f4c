#include "shared_state.h"

#include <exception>

#include "entry_fields.h"
#include "journal.h"
#include "price_list.h"
#include "screen_kit.h"
#include "shop_data.h"

SharedState Shared;

ShopData& TheShopData = Shared.TheShopData;
Money& TaxRate = Shared.TheShopData.TaxRate;
PriceListEntry& CurrentArticle = Shared.CurrentArticle;
int& LastKey = Shared.LastKey;

void ResetSharedState() {
  Shared = SharedState{};
  ClosePriceList();
  try {
    CloseJournal();
  } catch (const std::exception&) {
    // The run that left it open has already reported its failure.
  }
}
