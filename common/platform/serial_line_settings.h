#pragma once
// The settings a serial line had before the device layer switched its output processing
// off, and which device they belong to. They go back at close only while the line's path
// still leads to that device: once the line was pulled out, its name may belong to
// another terminal, whose settings are not ours to change.

#include <sys/types.h>
#include <termios.h>

#include <string>

class SerialLineSettings {
 public:
  // Output processing off on a terminal line opened from `path`; any other file is left
  // as it is.
  void SwitchOffOutputProcessing(int fd, const std::string& path);
  // The settings from before, when the path still names the device they came from.
  void PutBack(int fd) const;

 private:
  bool StillTheSameDevice() const;

  bool changed_ = false;
  termios saved_{};
  std::string path_;
  dev_t file_system_ = 0;
  dev_t device_number_ = 0;
  ino_t inode_ = 0;
};
