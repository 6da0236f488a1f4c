/*
 * Holds the shared values in one record and binds the separately named globals to its members, so
 * code using either way sees the same storage.
 */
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
std::uint16_t& ShortPause = Shared.Kit.ShortPause;
std::uint16_t& MediumPause = Shared.Kit.MediumPause;
std::uint16_t& LongPause = Shared.Kit.LongPause;
std::uint16_t& SpeedValue = Shared.Kit.SpeedValue;
int& DayNumber = Shared.Kit.DayNumber;
std::string& MonthText = Shared.Kit.MonthText;
std::string& YearText = Shared.Kit.YearText;
int& Hour = Shared.Kit.Hour;
std::string& MinuteText = Shared.Kit.MinuteText;
int& LastKey = Shared.Kit.LastKey;

void ResetSharedState() {
  // Assigns into the existing object, so the references above stay bound and show the start values
  // at once.
  Shared = SharedState{};
  ClosePriceList();
  try {
    CloseJournal();
  } catch (const std::exception&) {
    // The run that left it open has already reported its failure.
  }
}
