#pragma once
// Where "LPT1", "COM1" and "COM2" lead: VIRMO_LPT1 / VIRMO_COM1 / VIRMO_COM2 name a path,
// an empty value means the device is absent; unset, LPT1 is the first of /dev/usb/lp0 and
// /dev/lp0 that exists, COM1 /dev/ttyS0, COM2 /dev/ttyS1. "tcp:HOST:PORT" is a printer on
// the network; COM1 or COM2 set to "printer" is the drawer port of the receipt printer.
// Opening and writing are bounded in time, so that a dead printer or a FIFO nobody reads
// never hangs the counter.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/platform.h"

enum class DeviceKind {
  kPath,               // a device node, FIFO or file
  kNetworkPrinter,     // path is "tcp:HOST:PORT"
  kPrinterDrawerPort,  // a serial port set to "printer": nothing to open of its own
};

struct DevicePath {
  std::string path;
  // Paths the user named may be created as a plain file; paths under /dev never.
  bool create_when_missing = false;
  DeviceKind kind = DeviceKind::kPath;
};

// The environment variable that maps the name ("VIRMO_LPT1"); empty for an unknown name.
std::string DeviceVariable(std::string_view name);
// The paths tried, in order, when the variable is unset.
std::vector<std::string> DefaultDevicePaths(std::string_view name);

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

// The open limit of a printer checked again at the start of a sale: it must not hold the
// sale up, so a printer that does not answer at once counts as still gone.
inline constexpr std::chrono::milliseconds kQuickOpen{100};

// Opens the path for writing, appending to a regular file; a serial line passes bytes
// unchanged (no output processing) and gets its settings back at close while the path
// still leads to it; a network printer is connected to. Returns nullptr when the open
// fails or takes longer than the open timeout (errno says why), and for a printer's
// drawer port. A write that the device does not take within the write timeout fails; a
// network printer that closed the connection fails the next write.
std::unique_ptr<Device> OpenPathDevice(const DevicePath& where, DeviceTimeouts timeouts = {});

// True when the last OpenPathDevice of this path ran out of time: looking at it again
// would cost the same wait once more.
bool LastOpenTimedOut(const std::string& path);
