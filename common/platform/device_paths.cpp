/*
 * Turns a device name into a route and a route into an open device. Resolving looks at the
 * environment first and tries the defaults only when the variable is unset; it opens nothing.
 * Opening runs on a helper thread with a time limit, and the descriptor then belongs to a device
 * object that bounds its writes and closes it. Whether the latest open of a path timed out is
 * remembered for the whole process, under a mutex.
 */
#include "common/platform/device_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>

#include "common/platform/bounded_io.h"
#include "common/platform/network_printer.h"
#include "common/platform/serial_line_settings.h"

namespace {

class PathDevice : public Device {
 public:
  PathDevice(int fd, const std::string& path, std::chrono::milliseconds write_timeout, bool network)
      : fd_(fd), write_timeout_(write_timeout), network_(network) {
    line_.SwitchOffOutputProcessing(fd_, path);
  }
  ~PathDevice() override {
    // The settings are put back through the descriptor, so this has to happen before the close.
    line_.PutBack(fd_);
    close(fd_);
  }

  bool Write(std::string_view bytes) override { return WriteFor(bytes, write_timeout_); }
  bool WriteAtOnce(std::string_view bytes) override { return WriteFor(bytes, std::chrono::milliseconds{0}); }

 private:
  bool WriteFor(std::string_view bytes, std::chrono::milliseconds timeout) {
    // The system may still accept bytes for a connection the other end has closed, and the write
    // would seem to succeed, so the close is looked for first.
    if (network_ && NetworkPeerClosed(fd_)) return false;
    return WriteWithin(fd_, bytes, timeout);
  }

  int fd_;
  std::chrono::milliseconds write_timeout_;
  bool network_;
  SerialLineSettings line_;
};

int OpenPath(const DevicePath& where, std::chrono::milliseconds timeout) {
  if (where.kind == DeviceKind::kNetworkPrinter) {
    const auto address = ParseNetworkPrinterPath(where.path);
    if (!address) {
      errno = EINVAL;
      return -1;
    }
    return OpenWithin([address = *address] { return ConnectNetworkPrinter(address); }, timeout);
  }
  // O_NONBLOCK is what WriteWithin requires of the descriptor, and O_NOCTTY keeps a serial line
  // from becoming the controlling terminal. The mode 0644 given below matters only when O_CREAT
  // makes the file.
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_APPEND | O_CLOEXEC;
  if (where.create_when_missing) flags |= O_CREAT;
  return OpenWithin([path = where.path, flags] { return ::open(path.c_str(), flags, 0644); }, timeout);
}

std::mutex timed_out_mutex;
std::set<std::string> timed_out_paths;

// Any other result, a different error included, clears the mark, so the set holds only paths whose
// latest open timed out.
void NoteOpenResult(const std::string& path, bool timed_out) {
  std::lock_guard lock(timed_out_mutex);
  if (timed_out)
    timed_out_paths.insert(path);
  else
    timed_out_paths.erase(path);
}

}  // namespace

bool LastOpenTimedOut(const std::string& path) {
  std::lock_guard lock(timed_out_mutex);
  return timed_out_paths.count(path) > 0;
}

std::string DeviceVariable(std::string_view name) {
  if (name == "LPT1" || name == "COM1" || name == "COM2") return "VIRMO_" + std::string(name);
  return {};
}

std::vector<std::string> DefaultDevicePaths(std::string_view name) {
  if (name == "LPT1") return {"/dev/usb/lp0", "/dev/lp0"};
  if (name == "COM1") return {"/dev/ttyS0"};
  if (name == "COM2") return {"/dev/ttyS1"};
  return {};
}

std::optional<DevicePath> ResolveDevicePath(std::string_view name, const EnvLookup& env,
                                            const PathExists& exists) {
  const std::string variable = DeviceVariable(name);
  if (variable.empty()) return std::nullopt;
  const std::vector<std::string> defaults = DefaultDevicePaths(name);
  // A variable that is set decides alone: the defaults are not tried, even if its path does not
  // exist.
  if (const auto value = env(variable.c_str())) {
    if (value->empty()) return std::nullopt;
    if (IsNetworkPrinterPath(*value)) return DevicePath{*value, false, DeviceKind::kNetworkPrinter};
    // For LPT1 the word "printer" has no special meaning and falls through to be taken as a file
    // path.
    if (name != "LPT1" && *value == "printer") return DevicePath{*value, false, DeviceKind::kPrinterDrawerPort};
    // A device node that is missing is unplugged (a USB serial adapter pulled out): a
    // plain file in its place would pass the probe and keep the node from coming back.
    const bool device_node = value->rfind("/dev/", 0) == 0;
    return DevicePath{*value, !device_node};
  }
  for (const std::string& path : defaults) {
    if (exists(path)) return DevicePath{path, false};
  }
  return std::nullopt;
}

std::optional<DevicePath> ResolveDevicePath(std::string_view name) {
  return ResolveDevicePath(
      name,
      [](const char* variable) -> std::optional<std::string> {
        const char* value = std::getenv(variable);
        if (!value) return std::nullopt;
        return std::string(value);
      },
      [](const std::string& path) { return access(path.c_str(), F_OK) == 0; });
}

std::unique_ptr<Device> OpenPathDevice(const DevicePath& where, DeviceTimeouts timeouts) {
  // A printer or drawer line that goes away must fail the write, not end the program.
  struct sigaction current {};
  // Replaced only while the default action is in place, so a handler the program has installed
  // stays. The setting holds for the whole process.
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
  if (where.kind == DeviceKind::kPrinterDrawerPort) {
    errno = ENODEV;
    return nullptr;
  }
  const int fd = OpenPath(where, timeouts.open);
  // errno is consulted only after a failure, since a successful open may leave an old value in it.
  NoteOpenResult(where.path, fd < 0 && errno == ETIMEDOUT);
  if (fd < 0) return nullptr;
  return std::make_unique<PathDevice>(fd, where.path, timeouts.write, where.kind == DeviceKind::kNetworkPrinter);
}
