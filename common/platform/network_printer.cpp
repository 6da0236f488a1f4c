/*
 * Recognises a printer path and splits it into host and port, connects over TCP, and tells whether
 * the peer has gone. The path functions only work on text; the host is looked up at connect time.
 * The caller owns the socket that ConnectNetworkPrinter returns and must close it.
 */
#include "common/platform/network_printer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace {
constexpr std::string_view kPrefix = "tcp:";

bool ValidPort(const std::string& port) {
  // Five digits at most, so stol cannot overflow; 99999 gets through here and fails the range test
  // below.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  const long number = std::stol(port);
  return number >= 1 && number <= 65535;
}
}  // namespace

bool IsNetworkPrinterPath(std::string_view path) { return path.substr(0, kPrefix.size()) == kPrefix; }

std::optional<NetworkAddress> ParseNetworkPrinterPath(std::string_view path) {
  if (!IsNetworkPrinterPath(path)) return std::nullopt;
  const std::string_view rest = path.substr(kPrefix.size());
  // The last colon splits, so in "[::1]:9100" the host is "[::1]", whose brackets then come off.
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string host(rest.substr(0, colon));
  std::string port(rest.substr(colon + 1));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host.find_first_of("[]/ ") != std::string::npos || !ValidPort(port)) return std::nullopt;
  return NetworkAddress{host, port};
}

int ConnectNetworkPrinter(const NetworkAddress& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0 || !found) {
    errno = EINVAL;
    return -1;
  }
  int fd = -1;
  int error = ECONNREFUSED;
  for (addrinfo* a = found; a; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    // The first address that accepts wins; otherwise the last failure's errno is kept past close
    // and freeaddrinfo.
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    error = errno;
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  if (fd < 0) {
    errno = error;
    return -1;
  }
  // Set only after connect, which on a non-blocking socket could return before the connection
  // stands.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool NetworkPeerClosed(int fd) {
  // Each round drops up to 256 status bytes and looks again, so an end of stream behind them is
  // found.
  for (;;) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLERR | POLLHUP | POLLRDHUP | POLLNVAL)) return true;
    char status[256];
    const ssize_t n = recv(fd, status, sizeof status, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
  }
}
