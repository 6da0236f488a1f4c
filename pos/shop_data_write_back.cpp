#include "shop_data_write_back.h"

#include "pos_state.h"
#include "screen_kit.h"
#include "shop_data.h"
#include "write_protection.h"

namespace pos {

void WriteBackShopData() {
  // The write replaces the file only once the new one is complete, so a failure leaves
  // the old file as it was; the day's results are in the journal either way.
  ShopDataOpen = SaveShopData() ? 1 : 0;
  // On the cleared screen the program ends on, in the middle, where it stays readable.
  if (ShopDataOpen == 0 && IsWriteProtected(kShopDataFileName)) WriteAt(10, 12, kShopDataWriteProtectedNotice);
}

}  // namespace pos
