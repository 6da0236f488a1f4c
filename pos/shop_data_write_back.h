#pragma once
// The shut-down's write-back of the shop data.

namespace pos {

// Writes TheShopData back to "SHOPDATA.EVC"; ShopDataOpen tells whether that worked. A
// write-protected file is left as it is, with one line on the screen saying so, since the
// settings of the day then were never saved.
void WriteBackShopData();

inline constexpr const char* kShopDataWriteProtectedNotice =
    "SHOPDATA.EVC is write-protected: the shop data was not saved.";

}  // namespace pos
