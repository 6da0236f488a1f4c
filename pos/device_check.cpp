/*
 * Prints a report on the printer and both serial lines and turns it into an exit code. The drawer
 * port word is read first, because it decides which serial line counts as needed. Each device is
 * then inspected, matched against that need and reported, and the needed ones that cannot be used
 * are collected for the closing line. Shop data that cannot be read still lets the devices be
 * listed, but the result is then 1 whatever their state.
 */
#include "pos/device_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/data/shop_data.h"
#include "common/data/shop_lock.h"
#include "common/data/stop_reason.h"
#include "common/data/text_file.h"
#include "common/platform/device_inspection.h"

namespace {

// The drawer port word of line 6, or the reason the shop data cannot be read.
struct DrawerPortWord {
  // Set exactly when the read succeeded; problem is filled only when it is not.
  std::optional<std::string> word;
  std::string problem;
};

DrawerPortWord ReadDrawerPortWord() {
  // Opening the file first lets a missing or forbidden file be reported in the system's own words;
  // errno is read before another call can change it. Faults in the contents arrive as
  // DataFileError below.
  if (std::FILE* probe = std::fopen(kShopDataFileName, "rb")) {
    std::fclose(probe);
  } else {
    return {std::nullopt, std::strerror(errno)};
  }
  try {
    return {ReadOfficeShopDataLines(kShopDataFileName).DrawerPort, {}};
  } catch (const DataFileError& error) {
    return {std::nullopt, error.what()};
  }
}

// What the shop needs the device for; empty when it does not need it.
std::string NeededFor(const DeviceInspection& device, const std::string& drawer_port) {
  // The printer is needed unless its environment variable makes it absent; one missing at its
  // default path still counts as needed.
  if (device.name == "LPT1") return device.absent && device.from_environment ? "" : "the receipts";
  if (drawer_port == (device.name == "COM1" ? "SERIAL1" : "SERIAL2")) return "the cash drawer";
  return "";
}

void Report(std::ostream& out, const DeviceInspection& device, const std::string& needed_for) {
  out << device.name << ": " << (device.path.empty() ? "-" : device.path) << " ("
      << (device.from_environment ? device.variable : "default, " + device.variable + " unset") << ")\n";
  out << "  " << device.kind;
  if (device.exists) out << ", owner " << device.owner << ", group " << device.group << ", mode " << device.mode;
  out << "\n";
  // Only an existing device reached by path gets the permission lines; other routes, and paths
  // that do not exist, show just their reason.
  if (device.route == DeviceKind::kPath && device.exists) {
    out << "  opens for writing: " << (device.usable ? "yes" : "no, " + device.reason) << "\n";
    if (device.granting_group.empty())
      out << "  no group may write it\n";
    else
      out << "  group " << device.granting_group << " may write it; this user is "
          << (device.in_granting_group ? "in it" : "not in it") << "\n";
  } else if (device.route == DeviceKind::kNetworkPrinter) {
    out << "  connects: " << (device.usable ? "yes" : "no, " + device.reason) << "\n";
  } else if (!device.usable) {
    out << "  not usable: " << device.reason << "\n";
  }
  if (device.speed) out << "  speed " << *device.speed << " baud (the program sets none)\n";
  out << "  needed by the shop: " << (needed_for.empty() ? "no" : "yes, for " + needed_for) << "\n";
}

}  // namespace

int CheckDevices(std::ostream& out) {
  const DrawerPortWord drawer = ReadDrawerPortWord();
  out << "Devices of the shop in " << ShopFolder();
  if (drawer.word)
    out << " (drawer port " << *drawer.word << " in " << kShopDataFileName << ")\n";
  else
    out << "\n" << kShopDataFileName << ": " << drawer.problem << " - the devices the shop needs are not known\n";
  // A running counter keeps its printer open: a device may then refuse a second user.
  if (const std::string holder = ShopLock::Holder(); !holder.empty())
    out << "The shop is in use by " << holder << ": a device it has open may show as not usable here.\n";

  std::vector<DeviceInspection> devices;
  for (const char* name : {"LPT1", "COM1", "COM2"}) devices.push_back(InspectDevice(name));
  // Taken after the last push_back, since growing the vector would leave the reference dangling.
  // LPT1 must stay first in the list.
  const DeviceInspection& printer = devices[0];

  std::vector<std::string> unusable;
  for (const DeviceInspection& device : devices) {
    const std::string needed_for = NeededFor(device, drawer.word.value_or(""));
    Report(out, device, needed_for);
    if (needed_for.empty()) continue;
    // A drawer on the printer's drawer port needs the printer.
    const bool usable = device.route == DeviceKind::kPrinterDrawerPort ? printer.usable : device.usable;
    // With SERIAL2, COM2 on the printer's drawer port and a needed printer that fails, the closing
    // line reads "Not usable: LPT1 COM2".
    if (!usable) unusable.push_back(device.name);
  }
  // Without the word no serial line was counted as needed, so a summary would cover the printer
  // alone.
  if (!drawer.word) return 1;
  if (unusable.empty()) {
    out << "Every device the shop needs is usable.\n";
    return 0;
  }
  out << "Not usable:";
  for (const std::string& name : unusable) out << " " << name;
  out << "\n";
  return 1;
}
