/*
 * Lets a program run against real file descriptors while its keys come from a script. A Drain
 * thread collects what the program writes to a FIFO or pseudo-terminal; the failure methods first
 * stop that thread and keep its bytes, then fill the pipe or close the reading end.
 * RealDevicePlatform opens routed names and, when the keys run out, performs the next step, so a
 * failure falls between two keys of a running program.
 */
#include "tests/devices/real_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "common/platform/device_inspection.h"
#include "common/platform/network_printer.h"
#include "common/platform/text_screen.h"

namespace {
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed: errno " + std::to_string(errno));
}
}  // namespace

// The descriptor must be non-blocking, as ReadWaiting reads until nothing is left. The 10 ms poll
// limit lets the loop notice stop_ on a line where nothing arrives.
Drain::Drain(int fd) : fd_(fd) {
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      const int r = poll(&p, 1, 10);
      if (r > 0 && (p.revents & POLLIN)) {
        ReadWaiting();
      } else if (r > 0) {
        // Hung up or no writer yet: nothing to read, so do not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  });
}

Drain::~Drain() { Stop(); }

void Drain::Stop() {
  if (thread_.joinable()) {
    stop_ = true;
    // Joined before the last read, so the two do not read at once and bytes that came after the
    // thread's last look are kept. A second Stop finds no joinable thread and does nothing.
    thread_.join();
    ReadWaiting();
  }
}

void Drain::ReadWaiting() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return;
    std::lock_guard lock(mutex_);
    received_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string Drain::Received() {
  // A pseudo-terminal hands bytes on a moment after they were written: wait until
  // nothing more has come for a while.
  std::string seen;
  // Five unchanged rounds of 10 ms in a row end the wait, so a silent line returns after about 50
  // ms; one that keeps sending is cut off after 100 rounds, about a second.
  for (int quiet = 0, rounds = 0; quiet < 5 && rounds < 100; ++rounds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Must come before the lock below: ReadWaiting takes the same mutex, which a thread cannot
    // lock twice.
    if (!thread_.joinable()) ReadWaiting();
    std::lock_guard lock(mutex_);
    quiet = received_ == seen ? quiet + 1 : 0;
    seen = received_;
  }
  return seen;
}

FifoPrinter::FifoPrinter(const std::filesystem::path& path) : path_(path.string()) {
  Check(mkfifo(path_.c_str(), 0600) == 0, "mkfifo");
  // Opened without blocking, since a plain read-only open would wait for a writer. With this
  // reader in place a non-blocking open for writing succeeds.
  reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  Check(reader_ >= 0, "open FIFO reader");
  drain_ = std::make_unique<Drain>(reader_);
}

FifoPrinter::~FifoPrinter() {
  drain_.reset();
  if (reader_ >= 0) close(reader_);
}

std::string FifoPrinter::Received() { return stopped_ ? before_stop_ : drain_->Received(); }

void FifoPrinter::StopReading() {
  drain_->Stop();
  before_stop_ = drain_->Received();
  stopped_ = true;
  const int filler = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  Check(filler >= 0, "open FIFO filler");
  const std::string block(4096, 'f');
  // Whole blocks first, then single bytes, so the pipe ends up with no room for even one byte.
  // filler_ counts what went in, for ReceivedAfterStop to cut off.
  for (std::size_t chunk : {block.size(), std::size_t{1}}) {
    while (write(filler, block.data(), chunk) == static_cast<ssize_t>(chunk)) filler_ += chunk;
  }
  // The filler stays in the pipe, because reader_ still holds the FIFO open.
  close(filler);
}

std::string FifoPrinter::ReceivedAfterStop() {
  std::string all;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(reader_, buffer, sizeof buffer);
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  if (all.size() < filler_) throw std::runtime_error("the filler did not come back whole");
  return all.substr(filler_);
}

void FifoPrinter::Disappear() {
  drain_->Stop();
  before_stop_ = drain_->Received();
  stopped_ = true;
  // With its only reader gone, the FIFO refuses writes and new non-blocking opens for writing.
  close(reader_);
  reader_ = -1;
}

PtyLine::PtyLine(const std::filesystem::path& link) : pty_(link) {
  const int flags = fcntl(pty_.master(), F_GETFL);
  fcntl(pty_.master(), F_SETFL, flags | O_NONBLOCK);
  drain_ = std::make_unique<Drain>(pty_.master());
}

PtyLine::~PtyLine() { drain_.reset(); }

std::string PtyLine::Received() { return unplugged_ ? received_ : drain_->Received(); }

void PtyLine::Unplug() {
  drain_->Stop();
  // Kept before the master closes, as Received returns this copy afterwards.
  received_ = drain_->Received();
  unplugged_ = true;
  pty_.CloseMaster();
}

void PtyLine::PullOut() {
  Unplug();
  pty_.RemoveLink();
}

bool RealDevicePlatform::ShownAtTone(const std::string& text, int column, int row) const {
  for (const TextScreen& s : screens_at_tones_) {
    if (s.TextAt(column, row, static_cast<int>(text.size())) == text) return true;
  }
  return false;
}

void RealDevicePlatform::NextStepWhenOutOfKeys() {
  if (inner_.KeysLeft() > 0 || next_step_ >= steps_.size()) return;
  // A call does at most one step. One with empty keys leaves the script empty, so the next key
  // request takes the following step.
  Step& step = steps_[next_step_++];
  if (step.action) step.action();
  inner_.Type(step.keys);
}

int RealDevicePlatform::ReadKey() {
  NextStepWhenOutOfKeys();
  return inner_.ReadKey();
}

bool RealDevicePlatform::KeyWaiting() {
  NextStepWhenOutOfKeys();
  return inner_.KeyWaiting();
}

void RealDevicePlatform::ToneOn(unsigned hz) {
  screens_at_tones_.push_back(Screen());
  inner_.ToneOn(hz);
}

std::optional<DevicePath> RealDevicePlatform::RoutedPath(std::string_view name) const {
  const auto route = routes_.find(std::string(name));
  if (route == routes_.end()) return std::nullopt;
  DeviceKind kind = DeviceKind::kPath;
  if (IsNetworkPrinterPath(route->second)) kind = DeviceKind::kNetworkPrinter;
  if (route->second == "printer") kind = DeviceKind::kPrinterDrawerPort;
  return DevicePath{route->second, false, kind};
}

std::unique_ptr<Device> RealDevicePlatform::OpenDevice(std::string_view name) {
  const auto where = RoutedPath(name);
  return where ? OpenPathDevice(*where, timeouts_) : nullptr;
}

std::unique_ptr<Device> RealDevicePlatform::OpenDeviceWithoutWaiting(std::string_view name) {
  const auto where = RoutedPath(name);
  // The test's open limit, not the short one of the real machine: on a loaded test
  // machine the helper thread of a loopback connect may start later than that.
  return where ? OpenPathDevice(*where, timeouts_) : nullptr;
}

bool RealDevicePlatform::PortIsPrinterDrawerPort(std::string_view name) {
  const auto where = RoutedPath(name);
  return where && where->kind == DeviceKind::kPrinterDrawerPort;
}

std::string RealDevicePlatform::DeviceFault(std::string_view name) {
  const auto where = RoutedPath(name);
  if (!where) return std::string(name) + ": not routed";
  if (LastOpenTimedOut(where->path))
    return where->path + ": no answer within " + std::to_string(timeouts_.open.count()) + " ms";
  return DeviceFaultLine(InspectRoutedDevice(name, *where, timeouts_.open));
}
