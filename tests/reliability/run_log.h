#pragma once
// The ordered log of a run: every file change of the durable-file seam, every write to a
// device (printer, drawer), and each moment the counter showed an entry as done (the
// prompt between sales). The seam reports to the log while it lives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/file_change_observer.h"
#include "common/platform/platform.h"
#include "tests/support/forwarding_platform.h"

struct RunEvent {
  enum class Kind { kFile, kDevice, kEntryDone };
  Kind kind = Kind::kFile;
  FileChange file;     // kFile
  std::string device;  // kDevice: its name
  std::string bytes;   // kDevice: what it was sent
};

class RunLog : public FileChangeObserver {
 public:
  RunLog() { ObserveFileChanges(this); }
  ~RunLog() override { ObserveFileChanges(nullptr); }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  void Changed(const FileChange& change) override { events.push_back({RunEvent::Kind::kFile, change, {}, {}}); }
  void DeviceWrite(std::string_view device, std::string_view bytes) {
    events.push_back({RunEvent::Kind::kDevice, {}, std::string(device), std::string(bytes)});
  }
  void EntryDone() {
    if (events.empty() || events.back().kind != RunEvent::Kind::kEntryDone) events.push_back({RunEvent::Kind::kEntryDone, {}, {}, {}});
  }
  // The file changes alone, in order.
  std::vector<FileChange> FileChanges() const;

  std::vector<RunEvent> events;
};

// Forwards to another backend; the devices it opens write into the log too, and a key
// read while the screen shows the prompt between sales marks an entry as done.
class LoggingBackend : public ForwardingPlatform {
 public:
  LoggingBackend(Platform& inner, RunLog& log) : ForwardingPlatform(inner), log_(log) {}
  int ReadKey() override;
  std::unique_ptr<Device> OpenDevice(std::string_view name) override;

 private:
  RunLog& log_;
};
