#include "common/platform/device_paths.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "common/platform/serial_line_settings.h"

namespace {

class PathDevice : public Device {
 public:
  PathDevice(int fd, const std::string& path, std::chrono::milliseconds write_timeout)
      : fd_(fd), write_timeout_(write_timeout) {
    line_.SwitchOffOutputProcessing(fd_, path);
  }
  ~PathDevice() override {
    line_.PutBack(fd_);
    close(fd_);
  }

  bool Write(std::string_view bytes) override {
    const auto deadline = std::chrono::steady_clock::now() + write_timeout_;
    bool waited = false;
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        waited = false;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      // Some printer drivers cannot poll and report "ready" at once; a short sleep
      // keeps a busy printer from costing a whole core until the time runs out.
      if (waited) usleep(5000);
      waited = true;
      pollfd p{fd_, POLLOUT, 0};
      const int r = poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0 && errno != EINTR) return false;
      if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
  }

 private:
  int fd_;
  std::chrono::milliseconds write_timeout_;
  SerialLineSettings line_;
};

// The open runs on a helper thread: a device driver may block in open() whatever the
// flags say. A late result is closed by the helper when nobody waits for it any more.
struct PendingOpen {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  int fd = -1;
};

int OpenBounded(const DevicePath& where, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<PendingOpen>();
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_APPEND | O_CLOEXEC;
  if (where.create_when_missing) flags |= O_CREAT;
  std::thread([pending, path = where.path, flags] {
    const int fd = ::open(path.c_str(), flags, 0644);
    std::lock_guard lock(pending->mutex);
    if (pending->abandoned) {
      if (fd >= 0) close(fd);
      return;
    }
    pending->fd = fd;
    pending->finished = true;
    pending->done.notify_one();
  }).detach();
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_for(lock, timeout, [&] { return pending->finished; })) {
    pending->abandoned = true;
    return -1;
  }
  return pending->fd;
}

}  // namespace

std::optional<DevicePath> ResolveDevicePath(std::string_view name, const EnvLookup& env,
                                            const PathExists& exists) {
  const char* variable = nullptr;
  std::vector<std::string> defaults;
  if (name == "LPT1") {
    variable = "VIRMO_LPT1";
    defaults = {"/dev/usb/lp0", "/dev/lp0"};
  } else if (name == "COM1") {
    variable = "VIRMO_COM1";
    defaults = {"/dev/ttyS0"};
  } else if (name == "COM2") {
    variable = "VIRMO_COM2";
    defaults = {"/dev/ttyS1"};
  } else {
    return std::nullopt;
  }
  if (const auto value = env(variable)) {
    if (value->empty()) return std::nullopt;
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
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
  const int fd = OpenBounded(where, timeouts.open);
  if (fd < 0) return nullptr;
  return std::make_unique<PathDevice>(fd, where.path, timeouts.write);
}
