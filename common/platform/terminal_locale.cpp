/*
 * Adopts the environment's locale first, then tries fixed UTF-8 names until the reported codeset
 * confirms one.
 */
#include "common/platform/terminal_locale.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <initializer_list>

namespace {
bool IsUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}
}  // namespace

bool EnsureUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (IsUtf8Locale()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    // Only LC_CTYPE is replaced, so the other categories keep the environment's settings.
    if (std::setlocale(LC_CTYPE, name) && IsUtf8Locale()) return true;
  }
  return false;
}
