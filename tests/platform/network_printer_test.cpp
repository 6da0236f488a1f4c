// A printer on the network, on loopback only: the form of its name, bytes that arrive
// unchanged, a printer that is down, and one that drops the connection mid-day.

#include "common/platform/network_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/device_paths.h"
#include "tests/platform/loopback_printer.h"

namespace {
using namespace std::chrono_literals;

TEST(NetworkPrinterPath, Forms) {
  const struct {
    const char* path;
    const char* host;  // nullptr: not a network printer's name
    const char* port;
  } cases[] = {
      {"tcp:192.168.1.50:9100", "192.168.1.50", "9100"},
      {"tcp:printer.shop.lan:9100", "printer.shop.lan", "9100"},
      {"tcp:[::1]:9100", "::1", "9100"},
      {"tcp:host:65535", "host", "65535"},
      {"tcp:host:0", nullptr, nullptr},
      {"tcp:host:65536", nullptr, nullptr},
      {"tcp:host:91x0", nullptr, nullptr},
      {"tcp:host:", nullptr, nullptr},
      {"tcp::9100", nullptr, nullptr},
      {"tcp:host", nullptr, nullptr},
      {"tcp:a/b:9100", nullptr, nullptr},
      {"/dev/usb/lp0", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto address = ParseNetworkPrinterPath(c.path);
    ASSERT_EQ(address.has_value(), c.host != nullptr) << c.path;
    // A row without a host is finished here; its null host and port must not reach the comparisons
    // below.
    if (!address) continue;
    // The brackets around an IPv6 address are not part of the host: "tcp:[::1]:9100" gives "::1".
    EXPECT_EQ(address->host, c.host) << c.path;
    EXPECT_EQ(address->port, c.port) << c.path;
  }
}

TEST(NetworkPrinterPath, IsRoutedFromTheEnvironmentAndNeverMadeAFile) {
  // The word "printer" depends on the device name: on COM1 and COM2 it selects the printer's
  // drawer port, on LPT1 it is an ordinary file name that may be created.
  const struct {
    const char* name;
    const char* value;
    DeviceKind kind;
    bool creatable;
  } cases[] = {
      {"LPT1", "tcp:127.0.0.1:9100", DeviceKind::kNetworkPrinter, false},
      {"COM1", "printer", DeviceKind::kPrinterDrawerPort, false},
      {"COM2", "printer", DeviceKind::kPrinterDrawerPort, false},
      {"LPT1", "printer", DeviceKind::kPath, true},  // a file named so, as before
      {"COM1", "/tmp/drawer", DeviceKind::kPath, true},
  };
  for (const auto& c : cases) {
    // The first lambda gives the same value for whatever variable is asked, and the second says
    // that no path exists, so the result rests on the setting alone.
    const auto where = ResolveDevicePath(
        c.name, [&](const char*) -> std::optional<std::string> { return std::string(c.value); },
        [](const std::string&) { return false; });
    ASSERT_TRUE(where.has_value()) << c.name << "=" << c.value;
    EXPECT_EQ(where->kind, c.kind) << c.name << "=" << c.value;
    EXPECT_EQ(where->create_when_missing, c.creatable) << c.name << "=" << c.value;
  }
}

TEST(NetworkPrinter, BytesArriveUnchanged) {
  LoopbackPrinter printer;
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  auto device = OpenPathDevice({printer.path(), false, DeviceKind::kNetworkPrinter}, {500ms, 500ms});
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->Write(" PRINTER OK\r\n"));
  EXPECT_TRUE(device->Write(all_bytes));
  // The first write is 13 bytes and the second 256. Received goes on until the data has been quiet
  // for a while, so surplus bytes would be caught as well.
  EXPECT_EQ(printer.Received(0, 13 + 256), " PRINTER OK\r\n" + all_bytes);
}

TEST(NetworkPrinter, DownFailsAtOnce) {
  // The port was bound and released a moment ago, so a connect to it is refused rather than left
  // unanswered.
  const std::string path = "tcp:127.0.0.1:" + std::to_string(UnusedLoopbackPort());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenPathDevice({path, false, DeviceKind::kNetworkPrinter}, {500ms, 500ms}), nullptr);
  // Staying under the 500 ms open limit shows that a refusal is reported at once and not waited
  // out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

TEST(NetworkPrinter, ADroppedConnectionFailsTheNextWriteAndANewOneWorks) {
  LoopbackPrinter printer;
  const DevicePath where{printer.path(), false, DeviceKind::kNetworkPrinter};
  auto device = OpenPathDevice(where, {500ms, 500ms});
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(device->Write("first\r\n"));
  // Also a point of order: once these bytes are in, the printer has accepted the connection, so
  // DropConnections has one to close. A connect can succeed before the accept.
  ASSERT_EQ(printer.Received(0, 7), "first\r\n");
  printer.DropConnections();
  // The very next write fails, although the socket would still take its bytes once.
  EXPECT_FALSE(device->Write("lost\r\n"));
  auto again = OpenPathDevice(where, {kQuickOpen, 500ms});
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->WriteAtOnce("\r\n"));
  // Index 1 is the second connection; the dropped one keeps its place at index 0 along with what
  // it sent.
  EXPECT_EQ(printer.Received(1, 2), "\r\n");
  // Exactly two: the failed write did not open a further connection by itself.
  EXPECT_EQ(printer.Connections(), 2u);
}

}  // namespace

namespace {
// A listener that never accepts, its backlog full: a further connect gets no answer.
TEST(NetworkPrinter, OneThatDoesNotAnswerCostsTheOpenLimitOnce) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Even with a backlog of 0 the kernel completes a connection or so without an accept, which is
  // why the queue has to be filled before the timed attempt.
  ASSERT_EQ(listen(listener, 0), 0);
  // The bind asked for port 0, so the number the system chose is known only from here.
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string path = "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  const DevicePath where{path, false, DeviceKind::kNetworkPrinter};
  // Fills the backlog (bounded: a few connections at most).
  std::vector<std::unique_ptr<Device>> fillers;
  // Stops at the first open that fails, which is the sign that the queue is full.
  for (int i = 0; i < 4; ++i) {
    auto filler = OpenPathDevice(where, {200ms, 200ms});
    if (!filler) break;
    fillers.push_back(std::move(filler));
  }
  // With four successes the queue might still have room, and the timing below would mean nothing.
  ASSERT_LT(fillers.size(), 4u) << "the backlog never filled";
  // A refused connect gives a null device too; this tells that the open ran out of time instead.
  EXPECT_TRUE(LastOpenTimedOut(path));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenPathDevice(where, {300ms, 300ms}), nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  // The open has to use up its 300 ms limit, less some slack; an earlier return would mean that
  // the connect was answered.
  EXPECT_GE(took, 250ms);
  EXPECT_LT(took, 1s);
  EXPECT_TRUE(LastOpenTimedOut(path));
  fillers.clear();
  close(listener);
}
}  // namespace
