#pragma once
// A printer on the network that takes raw bytes on a TCP port (receipt printers listen
// on 9100), named "tcp:HOST:PORT" (an IPv6 address in brackets: "tcp:[::1]:9100").

#include <optional>
#include <string>
#include <string_view>

struct NetworkAddress {
  std::string host;
  std::string port;  // digits, 1-65535
};

bool IsNetworkPrinterPath(std::string_view path);
// Nothing when the text is not of the form above.
std::optional<NetworkAddress> ParseNetworkPrinterPath(std::string_view path);

// Looks the host up and connects; blocks, so callers bound it in time (OpenWithin).
// Returns a non-blocking socket, or -1 with errno set (EINVAL: no such host).
int ConnectNetworkPrinter(const NetworkAddress& address);

// True when the printer has closed its end: a write would seem to go through once more
// before the loss shows. Status bytes the printer sent are read and dropped.
bool NetworkPeerClosed(int fd);
