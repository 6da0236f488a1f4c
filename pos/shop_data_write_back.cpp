#include "pos/shop_data_write_back.h"

#include "common/data/shop_data.h"
#include "common/data/write_protection.h"
#include "common/kit/screen_kit.h"
#include "pos/pos_state.h"

namespace pos {

void WriteBackShopData() {
  // The write replaces the file only once the new one is complete, so a failure leaves
  // the old file as it was; the day's results are in the journal either way.
  ShopDataOpen = SaveShopData() ? 1 : 0;
  // On the cleared screen the program ends on, in the middle, where it stays readable.
  if (ShopDataOpen == 0 && IsWriteProtected(kShopDataFileName)) WriteAt(10, 12, kShopDataWriteProtectedNotice);
}

}  // namespace pos
