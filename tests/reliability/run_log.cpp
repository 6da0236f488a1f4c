/*
 * Records device writes and finished entries by standing between the program and another backend,
 * adding to the same event list as the file changes, so their order can be compared.
 */
#include "tests/reliability/run_log.h"

namespace {

class LoggedDevice : public Device {
 public:
  LoggedDevice(std::unique_ptr<Device> inner, std::string name, RunLog& log)
      : inner_(std::move(inner)), name_(std::move(name)), log_(log) {}
  bool Write(std::string_view bytes) override {
    const bool taken = inner_->Write(bytes);
    // A write the device refuses leaves no event.
    if (taken) log_.DeviceWrite(name_, bytes);
    return taken;
  }

 private:
  std::unique_ptr<Device> inner_;
  std::string name_;
  RunLog& log_;
};

}  // namespace

std::vector<FileChange> RunLog::FileChanges() const {
  std::vector<FileChange> changes;
  for (const RunEvent& e : events)
    if (e.kind == RunEvent::Kind::kFile) changes.push_back(e.file);
  return changes;
}

int LoggingBackend::ReadKey() {
  // Checked before the read, while the prompt is still on the screen and even if the read ends the
  // run.
  if (Screen().RowText(13).find("Press <\xC4\xD9 for next sale") != std::string::npos) log_.EntryDone();
  return inner_.ReadKey();
}

std::unique_ptr<Device> LoggingBackend::OpenDevice(std::string_view name) {
  std::unique_ptr<Device> device = inner_.OpenDevice(name);
  if (!device) return nullptr;
  return std::make_unique<LoggedDevice>(std::move(device), std::string(name), log_);
}
