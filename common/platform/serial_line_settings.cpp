#include "common/platform/serial_line_settings.h"

#include <sys/stat.h>
#include <unistd.h>

void SerialLineSettings::SwitchOffOutputProcessing(int fd, const std::string& path) {
  struct stat line {};
  if (!isatty(fd) || fstat(fd, &line) != 0 || tcgetattr(fd, &saved_) != 0) return;
  // A serial line keeps its speed and framing; only the output processing goes, so that
  // a line end stays CR LF and every byte passes as it is.
  termios raw = saved_;
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return;
  changed_ = true;
  path_ = path;
  file_system_ = line.st_dev;
  device_number_ = line.st_rdev;
  inode_ = line.st_ino;
}

void SerialLineSettings::PutBack(int fd) const {
  if (changed_ && StillTheSameDevice()) tcsetattr(fd, TCSANOW, &saved_);
}

bool SerialLineSettings::StillTheSameDevice() const {
  // The path as the user named it, links followed: a device node made anew for another
  // adapter has a new inode even where it gets the old device number.
  struct stat now {};
  return stat(path_.c_str(), &now) == 0 && now.st_dev == file_system_ && now.st_rdev == device_number_ &&
         now.st_ino == inode_;
}
