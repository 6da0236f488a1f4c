#include "common/kit/shared_state.h"

#include <exception>

#include "common/data/journal.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"

void ResetSharedState() {
  TheShopData = ShopData{};
  CurrentArticle = PriceListEntry{};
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
