#pragma once
// A pseudo-terminal pair that a test holds from its start to its end, reached through a
// link in the test's own folder. The program under test is given the link, never the
// slave's /dev/pts path: the number of a pair that is let go goes to the next terminal
// that opens one, and a program given that number would write into a stranger's
// terminal. While the test holds the slave the number stays taken, even after the master
// was closed to cut the line.

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

class HeldPty {
 public:
  explicit HeldPty(std::filesystem::path link) : link_(std::move(link)) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    slave_path_ = ttyname(slave_);
    std::filesystem::create_symlink(slave_path_, link_);
  }
  ~HeldPty() {
    RemoveLink();
    CloseMaster();
    close(slave_);
  }
  HeldPty(const HeldPty&) = delete;
  HeldPty& operator=(const HeldPty&) = delete;

  // The path to give the program.
  std::string path() const { return link_.string(); }
  // Where the link leads, for a second link to the same line.
  const std::string& slave_path() const { return slave_path_; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  // The other side of the line goes: writes on the slave fail from now on.
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  // The line's name goes: nothing is found at the link's path any more.
  void RemoveLink() {
    std::error_code ignored;
    std::filesystem::remove(link_, ignored);
  }

 private:
  std::filesystem::path link_;
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
};
