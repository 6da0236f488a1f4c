#include "common/platform/platform.h"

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
