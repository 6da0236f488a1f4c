#pragma once
// The pause service's loop count as the terminal backend reports it, from VIRMO_LOOPS_PER_MS.

#include <cstdint>

// 0-65535; anything else (unset, empty, signs, blanks, other text) gives the default.
constexpr std::uint16_t kDefaultLoopsPerMs = 600;
std::uint16_t ParseLoopsPerMs(const char* value);
