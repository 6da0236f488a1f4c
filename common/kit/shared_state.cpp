#include "shared_state.h"

#include <exception>

#include "entry_fields.h"
#include "journal.h"
#include "price_list.h"
#include "screen_kit.h"
#include "shop_data.h"

void ResetSharedState() {
  TheShopData = ShopData{};
  CurrentArticle = PriceListEntry{};
  ClosePriceList();
  try {
    CloseJournal();
  } catch (const std::exception&) {
    // The run that left it open has already reported its failure.
  }
  EscapeFlag = 0;
  EntryError = 0;
  AnswerKey = 0;
  EnteredCode = "      ";
  Quantity = 0;
  EnteredAmount = Money();
  LastKey = 0;
}
