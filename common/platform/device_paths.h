#pragma once
// Where "LPT1", "COM1" and "COM2" lead: VIRMO_LPT1 / VIRMO_COM1 / VIRMO_COM2 name a path,
// an empty value means the device is absent; unset, LPT1 is the first of /dev/usb/lp0 and
// /dev/lp0 that exists, COM1 /dev/ttyS0, COM2 /dev/ttyS1. Opening and writing are bounded
// in time, so that a dead printer or a FIFO nobody reads never hangs the counter.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/platform.h"

struct DevicePath {
  std::string path;
  // Paths the user named may be created as a plain file; paths under /dev never.
  bool create_when_missing = false;
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
using PathExists = std::function<bool(const std::string& path)>;

// Nothing when the device is absent (set empty, no default that exists, unknown name).
std::optional<DevicePath> ResolveDevicePath(std::string_view name, const EnvLookup& env,
                                            const PathExists& exists);
// The same with the process environment and the file system.
std::optional<DevicePath> ResolveDevicePath(std::string_view name);

struct DeviceTimeouts {
  std::chrono::milliseconds open{2000};
  std::chrono::milliseconds write{2000};
};

// Opens the path for writing, appending to a regular file; a serial line passes bytes
// unchanged (no output processing) and gets its settings back at close while the path
// still leads to it. Returns nullptr when the open fails or takes longer
// than the open timeout. A write that the device does not take within the write timeout
// fails.
std::unique_ptr<Device> OpenPathDevice(const DevicePath& where, DeviceTimeouts timeouts = {});
