#pragma once
// What stands behind "LPT1", "COM1" or "COM2" for this user, without writing a byte: the
// path and where it came from, what it is, its owner, group and mode, whether it opens
// for writing (and the system's reason when not), the group whose members may write it
// and, for a serial line, its speed. A device that opens is closed again at once; a
// network printer is connected to and let go.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/device_paths.h"

struct DeviceInspection {
  std::string name;      // "LPT1"
  std::string variable;  // "VIRMO_LPT1"
  bool from_environment = false;
  bool absent = false;   // set empty, or no default that exists
  std::string path;      // as mapped; for an absent default, the defaults tried
  DeviceKind route = DeviceKind::kPath;
  std::string kind;      // "character device", "FIFO", "file", "network printer", "missing", ...
  bool exists = false;   // the path leads to something (paths only)
  std::string owner, group, mode;  // mode as ls shows it: "crw-rw----"
  bool usable = false;   // opens for writing now
  std::string reason;    // why not: the system's error, and what it means here
  std::string granting_group;  // the group whose members may write it; empty when none
  bool in_granting_group = false;
  std::optional<long> speed;   // baud of a serial line
};

// With the process environment and the file system.
DeviceInspection InspectDevice(std::string_view name,
                               std::chrono::milliseconds open_limit = DeviceTimeouts{}.open);

// The same for a device already routed to `where` (the environment is not read).
DeviceInspection InspectRoutedDevice(std::string_view name, const DevicePath& where,
                                     std::chrono::milliseconds open_limit = DeviceTimeouts{}.open);

// One line for a device that is not usable, empty for one that is:
// "/dev/usb/lp0: Permission denied - the user needs group lp".
std::string DeviceFaultLine(const DeviceInspection& device);
