/*
 * Finds out whether a device can be written by trying its route: a path is examined and then
 * opened, a network printer is connected to, and the drawer port has nothing to try. The entry
 * points fill in the name and the variable, then share one dispatch on the route's kind. Each step
 * adds to the same result, which starts as not usable; it becomes usable only where a check
 * succeeds, and the failing branches leave a reason instead. The opens run under a time limit on a
 * helper thread.
 */
#include "common/platform/device_inspection.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/platform/bounded_io.h"
#include "common/platform/network_printer.h"

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISCHR(mode)) return "character device";
  if (S_ISFIFO(mode)) return "FIFO";
  if (S_ISREG(mode)) return "file";
  if (S_ISDIR(mode)) return "directory";
  if (S_ISSOCK(mode)) return "socket";
  if (S_ISBLK(mode)) return "block device";
  return "unknown file type";
}

// The type letter is followed by nine permission bits, tested from 0400 downwards: a character
// device with mode 0660 gives "crw-rw----". Set-id and sticky bits are not shown.
std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISFIFO(mode) ? "p" : S_ISDIR(mode) ? "d" : S_ISSOCK(mode) ? "s"
                     : S_ISBLK(mode) ? "b" : "-";
  const char* letters = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) ? letters[bit] : '-';
  return text;
}

// The entry lies in storage that a later lookup may overwrite, so the name is copied out at once.
// An id without an entry is shown as its number.
std::string UserName(uid_t uid) {
  const passwd* entry = getpwuid(uid);
  return entry ? entry->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* entry = getgrgid(gid);
  return entry ? entry->gr_name : std::to_string(gid);
}

bool InGroup(gid_t gid) {
  // The effective group is tested by itself, since the system need not include it in the
  // supplementary list.
  if (getegid() == gid) return true;
  // A size of 0 only asks for the number of groups. Should the second call fail, it returns -1,
  // the loop does not run and the answer is false.
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  return false;
}

// The speed codes are constants of the platform and need not equal the baud number, hence the
// table. A code not listed gives nothing rather than a wrong number.
std::optional<long> BaudOf(speed_t speed) {
  static const struct {
    speed_t code;
    long baud;
  } table[] = {{B0, 0},         {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},
               {B150, 150},     {B200, 200},       {B300, 300},       {B600, 600},       {B1200, 1200},
               {B1800, 1800},   {B2400, 2400},     {B4800, 4800},     {B9600, 9600},     {B19200, 19200},
               {B38400, 38400}, {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
               {B921600, 921600}};
  for (const auto& entry : table)
    if (entry.code == speed) return entry.baud;
  return std::nullopt;
}

void InspectNetworkPrinter(DeviceInspection& device, std::chrono::milliseconds open_limit) {
  device.kind = "network printer";
  const auto address = ParseNetworkPrinterPath(device.path);
  if (!address) {
    device.reason = "not of the form tcp:HOST:PORT";
    return;
  }
  // The address is captured by copy because the helper thread may still be connecting after this
  // function has given up and returned.
  const int fd = OpenWithin([a = *address] { return ConnectNetworkPrinter(a); }, open_limit);
  if (fd < 0) {
    device.reason = errno == EINVAL ? "the host " + address->host + " cannot be looked up" : std::strerror(errno);
    if (errno == ETIMEDOUT) device.reason = "no answer within " + std::to_string(open_limit.count()) + " ms";
    return;
  }
  close(fd);
  device.usable = true;
}

// A path the user named that is not there is made as a plain file at start-up.
void InspectMissingPath(DeviceInspection& device, bool made_at_start) {
  device.kind = "missing";
  if (!made_at_start) {
    device.reason = std::strerror(ENOENT);
    return;
  }
  device.kind = "missing, made as a file at start-up";
  // A bare file name has no parent part, so "out.txt" is looked for in the current folder, while
  // "/tmp/out.txt" gives "/tmp".
  std::string folder = std::filesystem::path(device.path).parent_path().string();
  if (folder.empty()) folder = ".";
  // Making a file needs both write and search permission on its folder. Only the permission is
  // asked for here; nothing is created.
  if (access(folder.c_str(), W_OK | X_OK) == 0) {
    device.usable = true;
  } else {
    device.reason = std::string("cannot be made in ") + folder + ": " + std::strerror(errno);
  }
}

void InspectPath(DeviceInspection& device, const DevicePath& where, std::chrono::milliseconds open_limit) {
  struct stat file {};
  // Links are followed, so owner, group and mode are those of the target.
  if (stat(device.path.c_str(), &file) != 0) {
    if (errno == ENOENT) {
      InspectMissingPath(device, where.create_when_missing);
    } else {
      device.kind = "not reachable";
      device.reason = std::strerror(errno);
    }
    return;
  }
  device.exists = true;
  device.kind = KindOf(file.st_mode);
  device.owner = UserName(file.st_uid);
  device.group = GroupName(file.st_gid);
  device.mode = ModeText(file.st_mode);
  // The group is recorded only when its write bit is set. The refusal message below relies on
  // this: an empty name means that joining a group would not help.
  if (file.st_mode & S_IWGRP) {
    device.granting_group = device.group;
    device.in_granting_group = InGroup(file.st_gid);
  }
  // Opened as the program opens it, but without creating, appending or writing.
  const int fd = OpenWithin(
      [path = device.path] { return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); },
      open_limit);
  if (fd < 0) {
    // Kept at once, because building the message may itself change errno.
    const int error = errno;
    device.reason = error == ETIMEDOUT ? "the open did not end within " + std::to_string(open_limit.count()) + " ms"
                                       : std::strerror(error);
    // A non-blocking open of a FIFO for writing fails with ENXIO as long as no process has it open
    // for reading.
    if (error == ENXIO && S_ISFIFO(file.st_mode)) device.reason += " - nothing reads this FIFO";
    // The hint is left out for a user already in the group, whose refusal must have another cause.
    if ((error == EACCES || error == EPERM) && !device.granting_group.empty() && !device.in_granting_group)
      device.reason += " - the user needs group " + device.granting_group;
    return;
  }
  termios line{};
  // Files, FIFOs and other descriptors that are not terminals leave the speed empty.
  if (isatty(fd) && tcgetattr(fd, &line) == 0) device.speed = BaudOf(cfgetospeed(&line));
  close(fd);
  device.usable = true;
}

DeviceInspection Inspected(DeviceInspection device, const DevicePath& where, std::chrono::milliseconds open_limit) {
  device.path = where.path;
  device.route = where.kind;
  switch (where.kind) {
    case DeviceKind::kPrinterDrawerPort:
      device.kind = "the drawer port of the receipt printer";
      device.usable = true;
      break;
    case DeviceKind::kNetworkPrinter:
      InspectNetworkPrinter(device, open_limit);
      break;
    case DeviceKind::kPath:
      InspectPath(device, where, open_limit);
      break;
  }
  return device;
}

}  // namespace

DeviceInspection InspectDevice(std::string_view name, std::chrono::milliseconds open_limit) {
  DeviceInspection device;
  device.name = std::string(name);
  device.variable = DeviceVariable(name);
  // An unknown name has no variable, so the environment is not asked. A variable set to an empty
  // value still counts as coming from the environment.
  const char* value = device.variable.empty() ? nullptr : std::getenv(device.variable.c_str());
  device.from_environment = value != nullptr;
  const auto where = ResolveDevicePath(name);
  if (!where) {
    device.absent = true;
    device.kind = "no device";
    // With the variable set, only an empty value leads here. Otherwise the defaults were all
    // missing, listed as "/dev/usb/lp0 or /dev/lp0", or the name has no defaults, which leaves the
    // path empty and marks it as unknown.
    if (device.from_environment) {
      device.reason = device.variable + " is empty";
    } else {
      for (const std::string& path : DefaultDevicePaths(name)) device.path += (device.path.empty() ? "" : " or ") + path;
      device.reason = device.path.empty() ? "unknown device name" : std::strerror(ENOENT);
      device.kind = "missing";
    }
    return device;
  }
  return Inspected(std::move(device), *where, open_limit);
}

DeviceInspection InspectRoutedDevice(std::string_view name, const DevicePath& where,
                                     std::chrono::milliseconds open_limit) {
  DeviceInspection device;
  device.name = std::string(name);
  // Filled in for display only; from_environment stays false on this way in.
  device.variable = DeviceVariable(name);
  return Inspected(std::move(device), where, open_limit);
}

std::string DeviceFaultLine(const DeviceInspection& device) {
  if (device.usable) return {};
  // The path is empty when the variable was set empty, so the line then reads "LPT1: VIRMO_LPT1 is
  // empty".
  const std::string where = device.path.empty() ? device.name : device.path;
  return where + ": " + device.reason;
}
