#pragma once
// The start of both programs: the shop folder's lock is taken before any shop file is
// read or written. A program that cannot have it says why on a screen of its own, which
// stays on the terminal, and stops without touching a file.

#include <string_view>

#include "common/data/shop_lock.h"

// The lock, held for as long as the caller keeps it; a refusal ends the program through
// StopProgram with the refusal as its reason.
ShopLock LockShopOrStop(std::string_view program);
