/*
 * Holds the installed backend and the one screen, and gives WaitForKey a polling default. The
 * backend is not owned: whoever installs it must uninstall it with nullptr before destroying it.
 */
#include "common/platform/platform.h"

#include <algorithm>

namespace {
Platform* g_platform = nullptr;
TextScreen g_screen;
}  // namespace

Platform& Sys() {
  if (!g_platform) throw std::logic_error("no platform installed");
  return *g_platform;
}

TextScreen& Screen() { return g_screen; }

void InstallPlatform(Platform* platform) {
  g_platform = platform;
  g_screen = TextScreen();
  if (platform) g_screen.SetBellHandler([platform] { platform->Bell(); });
}

bool Platform::WaitForKey(unsigned ms) {
  constexpr unsigned kLookEveryMs = 20;
  for (unsigned waited = 0; !KeyWaiting(); waited += kLookEveryMs) {
    if (waited >= ms) return false;
    // A 50 ms wait pauses 20, 20 and 10 ms.
    Pause(std::min(kLookEveryMs, ms - waited));
  }
  return true;
}
