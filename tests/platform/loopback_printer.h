#pragma once
// A network printer for tests: a listener on 127.0.0.1 at a port the system picks, that
// takes at most a few connections and keeps what each one sent. Nothing but loopback is
// ever bound, and the listener ends with the test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A loopback port that nothing listens on: bound for a moment to get a free number.
inline int UnusedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("bind 127.0.0.1");
  close(fd);
  return ntohs(address.sin_port);
}

class LoopbackPrinter {
 public:
  static constexpr std::size_t kMaxConnections = 8;

  LoopbackPrinter() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackPrinter() {
    stop_ = true;
    thread_.join();
    close(listener_);
    for (int fd : open_) if (fd >= 0) close(fd);
  }
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  int port() const { return port_; }
  std::string path() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

  // Waits (up to a second) for the connection to have sent at least `size` bytes, then
  // until nothing more has come for a while, and returns what it sent.
  std::string Received(std::size_t connection, std::size_t size = 0) {
    std::string seen;
    int quiet = 0;
    for (int round = 0; round < 200 && quiet < 5; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::lock_guard lock(mutex_);
      const std::string now = connection < received_.size() ? received_[connection] : std::string();
      quiet = now == seen && now.size() >= size && connection < received_.size() ? quiet + 1 : 0;
      seen = now;
    }
    return seen;
  }
  std::size_t Connections() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }
  // The printer closes every connection it has (it keeps listening).
  void DropConnections() {
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < open_.size(); ++i) {
        if (open_[i] < 0) continue;
        // What was sent before the drop is kept: read it all first.
        ReadWaiting(i);
        close(open_[i]);
        open_[i] = -1;
      }
    }
    // Gives the close time to reach the other end.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

 private:
  void Serve() {
    while (!stop_) {
      std::vector<pollfd> watched{{listener_, POLLIN, 0}};
      {
        std::lock_guard lock(mutex_);
        for (int fd : open_) watched.push_back({fd, POLLIN, 0});
      }
      if (poll(watched.data(), watched.size(), 10) <= 0) continue;
      std::lock_guard lock(mutex_);
      if ((watched[0].revents & POLLIN) && received_.size() < kMaxConnections) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
          open_.push_back(fd);
          received_.emplace_back();
        }
      }
      for (std::size_t i = 0; i < open_.size(); ++i)
        if (open_[i] >= 0 && !ReadWaiting(i)) {  // the program closed its end
          close(open_[i]);
          open_[i] = -1;
        }
    }
  }

  // Reads what the connection has waiting; false when it was closed from the other end
  // (or broke).
  bool ReadWaiting(std::size_t i) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = recv(open_[i], buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        received_[i].append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<int> open_;  // one per connection; -1 once dropped
  std::vector<std::string> received_;
  std::thread thread_;
};
