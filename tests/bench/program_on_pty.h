#pragma once
// One of the two programs on the slave side of a pseudo-terminal of 80x25 that the
// benchmark holds the master of, in a shop folder, with no devices and no sound: the
// benchmark types its keys and reads what it draws. The benchmark is the parent, so it
// can take the program's resource use when it ends.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

class ProgramOnPty {
 public:
  using Clock = std::chrono::steady_clock;

  ProgramOnPty(const std::string& program, const std::filesystem::path& shop) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      if (chdir(shop.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      for (const char* device : {"VIRMO_LPT1", "VIRMO_COM1", "VIRMO_COM2"}) setenv(device, "", 1);
      setenv("VIRMO_SOUND", "off", 1);
      setenv("VIRMO_LOOPS_PER_MS", "0", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    close(master_);
    close(slave_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  pid_t pid() const { return pid_; }
  void Type(const std::string& bytes) { [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size()); }

  // Reads what arrives until the deadline, or until nothing came for quiet_for.
  // Returns the number of reads that brought bytes.
  long long Read(Clock::time_point deadline, Clock::duration quiet_for = Clock::duration::max()) {
    long long chunks = 0;
    auto last = Clock::now();
    for (;;) {
      const auto now = Clock::now();
      if (now >= deadline || now - last >= quiet_for) return chunks;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return chunks;
      received_.append(buffer, static_cast<std::size_t>(n));
      ++chunks;
      last = Clock::now();
    }
  }
  std::string TakeReceived() { return std::exchange(received_, {}); }

  // Whether the program waits on something (a key, a pause) rather than runs: the state
  // of /proc/PID/stat is S (asleep) or t/T (stopped).
  bool Waiting() const {
    const std::string stat = ProcText("stat");
    const std::size_t name_end = stat.rfind(')');  // the name may hold spaces
    if (name_end == std::string::npos || name_end + 2 >= stat.size()) return false;
    const char state = stat[name_end + 2];
    return state == 'S' || state == 't' || state == 'T';
  }

  // The CPU the program has used so far, user and system together, in seconds, from the
  // first figure of /proc/PID/schedstat (nanoseconds on a processor); negative where the
  // kernel does not give it.
  double CpuSoFar() const {
    const std::string text = ProcText("schedstat");
    char* end = nullptr;
    const unsigned long long ns = std::strtoull(text.c_str(), &end, 10);
    return end != text.c_str() ? static_cast<double>(ns) * 1e-9 : -1;
  }

  // True once the program has ended: its exit status and its whole use of the machine
  // from its start, taken by wait4 as it is reaped.
  bool Ended(int& status, rusage& usage) {
    if (pid_ <= 0) return true;
    if (wait4(pid_, &status, WNOHANG, &usage) != pid_) return false;
    pid_ = -1;
    return true;
  }

 private:
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  std::string received_;

  // The start of the program's /proc/PID/<name>, empty where it cannot be read.
  std::string ProcText(const char* name) const {
    const std::string path = "/proc/" + std::to_string(pid_) + "/" + name;
    char text[512];
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = read(fd, text, sizeof text);
    close(fd);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
};
