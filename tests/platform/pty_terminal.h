#pragma once
// A pseudo-terminal with the terminal backend on its slave side: tests type bytes into
// the master and read back what the backend sent to the "screen". A reader thread keeps
// the master drained, as a real terminal would, so a big redraw never blocks.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "common/platform/platform.h"
#include "common/platform/terminal_platform.h"

class PtyTerminal {
 public:
  PtyTerminal(const char* term, int columns, int rows, SoundSetting sound = {SoundSetting::Kind::kOff, ""}) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    reader_ = std::thread([this] { ReadLoop(); });
    TerminalOptions options;
    options.in_fd = slave_;
    options.out_fd = slave_;
    options.term = term;
    options.sound = sound;
    platform_ = std::make_unique<TerminalPlatform>(options);
    InstallPlatform(platform_.get());
    Drain();
  }
  ~PtyTerminal() {
    InstallPlatform(nullptr);
    platform_.reset();
    HangUp();
    close(slave_);
  }

  // The terminal goes away (its window is closed) without a signal to the program.
  void HangUp() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  TerminalPlatform& platform() { return *platform_; }
  void Type(const std::string& bytes) { [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size()); }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Everything the backend has written since the last call, once output has settled.
  std::string Drain() {
    std::size_t seen = SIZE_MAX;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::lock_guard lock(mutex_);
      if (received_.size() == seen) break;
      seen = received_.size();
    }
    std::lock_guard lock(mutex_);
    return std::exchange(received_, {});
  }
  // Presents the screen model and returns the bytes it cost.
  std::string Present() {
    platform_->Present();
    return Drain();
  }

 private:
  void ReadLoop() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1, slave_ = -1;
  std::unique_ptr<TerminalPlatform> platform_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
};
