#include "platform/platform.h"

#include <algorithm>
#include <string>

#include "platform/device_inspection.h"
#include "platform/device_paths.h"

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
    Pause(std::min(kLookEveryMs, ms - waited));
  }
  return true;
}

std::unique_ptr<Device> Platform::OpenDeviceWithoutWaiting(std::string_view name) {
  const auto where = ResolveDevicePath(name);
  if (!where) return nullptr;
  return OpenPathDevice(*where, DeviceTimeouts{kQuickOpen, DeviceTimeouts{}.write});
}

bool Platform::PortIsPrinterDrawerPort(std::string_view name) {
  const auto where = ResolveDevicePath(name);
  return where && where->kind == DeviceKind::kPrinterDrawerPort;
}

std::string Platform::DeviceFault(std::string_view name) {
  // A device whose open ran out of time is not waited for a second time.
  const auto where = ResolveDevicePath(name);
  if (where && LastOpenTimedOut(where->path))
    return where->path + ": no answer within " + std::to_string(DeviceTimeouts{}.open.count()) + " ms";
  return DeviceFaultLine(InspectDevice(name));
}
