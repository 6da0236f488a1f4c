/*
 * Defines the one shared record, binds the kit's value names to its members and restores the
 * program-start values on request.
 */
#include "common/kit/shared_state.h"

#include <exception>

#include "common/data/journal.h"
#include "common/data/shop_data.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"

SharedState Shared;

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
  // Assigning into the existing object keeps the references bound to its members valid; they
  // cannot be bound again to another one.
  Shared = SharedState{};
  TheShopData = ShopData{};
  try {
    CloseJournal();
  } catch (const std::exception&) {
    // The run that left it open has already reported its failure.
  }
}
