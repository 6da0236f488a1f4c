/*
 * Turns a text into a 16-bit loop count, with one fixed fallback.
 */
#include "common/platform/loops_per_ms_setting.h"

#include <cerrno>
#include <cstdlib>

std::uint16_t ParseLoopsPerMs(const char* value) {
  if (!value || !*value) return kDefaultLoopsPerMs;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(value, &end, 10);
  // strtol would take a leading sign or space, so the first character is tested too.
  if (errno != 0 || *end != '\0' || n < 0 || n > 65535 || *value == '-' || *value == '+' || *value == ' ')
    return kDefaultLoopsPerMs;
  return static_cast<std::uint16_t>(n);
}
