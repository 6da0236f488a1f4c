#pragma once
// Real devices for whole scripted runs: a FIFO stands for the printer and a
// pseudo-terminal for a serial port. The program opens them through the same device layer
// the terminal backend uses, while keys, clock and tones stay scripted. Both ends can be
// made to fail while the program runs: the printer's reader stops reading or goes away,
// the serial line's other side is closed. The program is only ever given paths in the
// test's own folder.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/device_paths.h"
#include "common/platform/platform.h"
#include "common/platform/scripted_platform.h"
#include "tests/platform/held_pty.h"

// Reads everything written to a file descriptor on a thread of its own, until stopped.
class Drain {
 public:
  explicit Drain(int fd);
  ~Drain();
  // Stops the thread and reads what is still waiting; the descriptor stays open.
  void Stop();
  std::string Received();

 private:
  void ReadWaiting();
  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
  std::thread thread_;
};

// A FIFO with a reader that takes everything written to it.
class FifoPrinter {
 public:
  explicit FifoPrinter(const std::filesystem::path& path);
  ~FifoPrinter();
  const std::string& path() const { return path_; }
  // What the reader took so far (all of it once the reader has stopped or gone).
  std::string Received();
  // The reader stops reading and the pipe is full: a write can no longer go through.
  void StopReading();
  // Bytes that arrived after StopReading, behind the filler that stopped the pipe.
  std::string ReceivedAfterStop();
  // The reader goes away: a write fails at once.
  void Disappear();

 private:
  std::string path_;
  int reader_ = -1;
  std::unique_ptr<Drain> drain_;
  std::string before_stop_;
  std::size_t filler_ = 0;
  bool stopped_ = false;
};

// A pseudo-terminal standing for a serial line: the program opens a link to the slave in
// the test's folder, the test reads the master. The pair stays held until the test ends,
// so no other terminal can get its number while the program may still write to it.
class PtyLine {
 public:
  explicit PtyLine(const std::filesystem::path& link);
  ~PtyLine();
  std::string path() const { return pty_.path(); }
  std::string Received();
  // The other side of the line is closed: writes on the slave fail.
  void Unplug();
  // The adapter is pulled out before the program starts: its line and its name go, and
  // nothing is found at the path.
  void PullOut();

 private:
  HeldPty pty_;
  std::unique_ptr<Drain> drain_;
  std::string received_;
  bool unplugged_ = false;
};

// Forwards to a scripted backend and opens "LPT1", "COM1" and "COM2" at the paths routed
// to them (an unrouted name is absent). Steps run one after the other whenever the key
// script has run out: each does its action (a device fails) and types its keys. A copy of
// the screen is kept at every tone, so a notice followed by a tone can be read afterwards.
class RealDevicePlatform : public Platform {
 public:
  RealDevicePlatform(ScriptedPlatform& inner, DeviceTimeouts timeouts)
      : inner_(inner), timeouts_(timeouts) {}
  void SetTimeouts(DeviceTimeouts timeouts) { timeouts_ = timeouts; }
  void Route(const std::string& name, const std::string& path) { routes_[name] = path; }
  void Then(std::function<void()> action, std::string keys) {
    steps_.push_back({std::move(action), std::move(keys)});
  }
  // True when a tone sounded while `text` stood at (column, row).
  bool ShownAtTone(const std::string& text, int column, int row) const;

  int ReadKey() override;
  bool KeyWaiting() override;
  void Pause(unsigned ms) override { inner_.Pause(ms); }
  DateTime Now() override { return inner_.Now(); }
  std::uint16_t LoopsPerMs() override { return inner_.LoopsPerMs(); }
  void ToneOn(unsigned hz) override;
  void ToneOff() override { inner_.ToneOff(); }
  void Bell() override { inner_.Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override;
  std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) override;
  bool PortIsPrinterDrawerPort(std::string_view name) override;
  std::string DeviceFault(std::string_view name) override;
  void Present() override {}

 private:
  // The route of the name as a device path: "tcp:..." a network printer, "printer" the
  // printer's drawer port; nothing for an unrouted name.
  std::optional<DevicePath> RoutedPath(std::string_view name) const;
  struct Step {
    std::function<void()> action;
    std::string keys;
  };
  void NextStepWhenOutOfKeys();

  ScriptedPlatform& inner_;
  DeviceTimeouts timeouts_;
  std::map<std::string, std::string> routes_;
  std::vector<Step> steps_;
  std::size_t next_step_ = 0;
  std::vector<TextScreen> screens_at_tones_;
};
