/*
 * Checks two steps that follow each other in use: ResolveDevicePath turns a device name into a
 * path with a flag for creating it, and OpenPathDevice turns that pair into a device to write to.
 * The first step is given lambdas in place of the environment and the file system; the second
 * works on real files, FIFOs and pseudo-terminals in a TempDir. Closing is tested too, so devices
 * sit in inner scopes or are reset before the checks that depend on it.
 */
#include "common/platform/device_paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>

#include "tests/platform/held_pty.h"
#include "tests/platform/temp_dir.h"

namespace {

using namespace std::chrono_literals;

TEST(DevicePaths, ResolvesFromEnvironmentOrDefaults) {
  // Unset and empty are different cases: unset falls back to the default paths, while "" gives no
  // device even when a default exists.
  const std::optional<std::string> unset;
  const struct {
    const char* name;
    std::optional<std::string> env;
    std::set<std::string> existing;
    std::optional<std::string> path;
    // Expected create_when_missing: true for the file under /tmp, false for a path under /dev even
    // when the environment names it.
    bool creatable;
  } cases[] = {
      {"LPT1", unset, {"/dev/usb/lp0", "/dev/lp0"}, "/dev/usb/lp0", false},
      {"LPT1", unset, {"/dev/lp0"}, "/dev/lp0", false},
      {"LPT1", unset, {}, std::nullopt, false},
      {"LPT1", "", {"/dev/usb/lp0", "/dev/lp0"}, std::nullopt, false},
      {"LPT1", "/tmp/printer.txt", {}, "/tmp/printer.txt", true},
      {"COM1", unset, {"/dev/ttyS0", "/dev/ttyS1"}, "/dev/ttyS0", false},
      {"COM1", unset, {"/dev/ttyS1"}, std::nullopt, false},
      {"COM1", "", {"/dev/ttyS0"}, std::nullopt, false},
      {"COM2", unset, {"/dev/ttyS0", "/dev/ttyS1"}, "/dev/ttyS1", false},
      {"COM2", "/dev/pts/7", {}, "/dev/pts/7", false},
      {"COM1", "/dev/ttyUSB0", {}, "/dev/ttyUSB0", false},
      {"PRN", "/tmp/x", {"/dev/lp0"}, std::nullopt, false},
  };
  const std::map<std::string, std::string> variables = {{"LPT1", "VIRMO_LPT1"}, {"COM1", "VIRMO_COM1"},
                                                        {"COM2", "VIRMO_COM2"}, {"PRN", "VIRMO_PRN"}};
  for (const auto& c : cases) {
    const auto where = ResolveDevicePath(
        c.name,
        [&](const char* variable) -> std::optional<std::string> {
          // Compares text, not pointers, as one side is a std::string. A lookup under another
          // variable's name gets "unset", so a COM2 row would fail if VIRMO_COM1 were asked for.
          if (variable == variables.at(c.name)) return c.env;
          return std::nullopt;
        },
        [&](const std::string& path) { return c.existing.count(path) > 0; });
    const std::string label = std::string(c.name) + " env=" + (c.env ? "'" + *c.env + "'" : "unset");
    // Also guards the dereferences below: once both sides agree, a value in where means there is
    // one in c.path.
    ASSERT_EQ(where.has_value(), c.path.has_value()) << label;
    if (where) {
      EXPECT_EQ(where->path, *c.path) << label;
      EXPECT_EQ(where->create_when_missing, c.creatable) << label;
    }
  }
}

TEST(PathDevice, PlainFileIsCreatedThenAppendedByteForByte) {
  TempDir dir;
  const std::string path = dir / "printer.txt";
  std::string all_bytes;
  // Covers NUL, CR, LF and 0xFF, so text translation or a stop at the first NUL would show in the
  // file.
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  {
    auto printer = OpenPathDevice({path, true});
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->Write(" PRINTER OK\r\n"));
    EXPECT_TRUE(printer->Write(all_bytes));
  }
  {
    // The same flags on a file that now exists: the second open must keep the content and write
    // after it.
    auto again = OpenPathDevice({path, true});
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Write("X\r\n"));
  }
  EXPECT_EQ(TempDir::Read(path), " PRINTER OK\r\n" + all_bytes + "X\r\n");
}

TEST(PathDevice, OpensThatFail) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    DevicePath where;
    const char* why;
  } cases[] = {
      {{dir / "lp0", false}, "a default device path that does not exist is not created"},
      {{dir / "no-such-dir/printer.txt", true}, "missing directory"},
      {{dir / "", true}, "a directory"},
      {{fifo, true}, "a FIFO nobody reads"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    // Opening a FIFO for writing normally blocks until a reader comes, so the FIFO row relies on
    // the 200 ms limit to return at all.
    EXPECT_EQ(OpenPathDevice(c.where, {200ms, 200ms}), nullptr) << c.why;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << c.why;
  }
  // A null result alone would not show whether an empty file had been left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "lp0"));
}

TEST(PathDevice, WritesToAStuckOrClosedReaderFailInTime) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Must come before the device is opened, which needs a reader on the FIFO; O_NONBLOCK lets this
  // open return although there is no writer yet.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto device = OpenPathDevice({fifo, true}, {200ms, 200ms});
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->Write("COM1 OK\r\n"));
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 9);
  // Nobody reads any more: the pipe fills and the write gives up.
  const auto start = std::chrono::steady_clock::now();
  // 1 << 20 is 1048576 bytes, far more than a pipe holds by default. The reader is still open, so
  // the write stalls instead of breaking and only the time limit ends it.
  EXPECT_FALSE(device->Write(std::string(1 << 20, 'x')));
  const auto took = std::chrono::steady_clock::now() - start;
  // Shows that the write really waited; 150 leaves some slack under the 200 ms limit.
  EXPECT_GE(took, 150ms);
  EXPECT_LT(took, 2s);
  // The reader goes away: a write fails at once, and the program is not killed by SIGPIPE.
  close(reader);
  EXPECT_FALSE(device->Write("OPEN UP\r\n"));
}

TEST(PathDevice, SerialLinePassesBytesUnchangedAndIsPutBack) {
  TempDir dir;
  HeldPty line(dir / "com1");
  termios before{};
  ASSERT_EQ(tcgetattr(line.slave(), &before), 0);
  // Without this the byte check below would prove nothing, as the line would already pass LF
  // through.
  ASSERT_TRUE(before.c_oflag & OPOST);  // a fresh line turns LF into CR LF
  {
    auto drawer = OpenPathDevice({line.path(), true});
    ASSERT_NE(drawer, nullptr);
    // Ten bytes with two LFs: were the line still turning each LF into CR LF, twelve would arrive.
    ASSERT_TRUE(drawer->Write("OPEN UP\r\n\n"));
    char got[64] = {};
    std::string received;
    // The bytes may come in several pieces, so reads are joined until ten are there, with at most
    // 50 tries.
    for (int i = 0; i < 50 && received.size() < 10; ++i) {
      const ssize_t n = read(line.master(), got, sizeof got);
      if (n > 0) received.append(got, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(received, "OPEN UP\r\n\n");
  }
  termios after{};
  // Asked through the test's own descriptor, which shares the line's settings with the device that
  // has just been closed.
  ASSERT_EQ(tcgetattr(line.slave(), &after), 0);
  EXPECT_TRUE(after.c_oflag & OPOST);
}

// Compares the four flag words only; control characters and speeds are left out.
bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

// While the program runs, the drawer line's name goes or is taken by another line: at
// close the program leaves both lines as they are.
TEST(PathDevice, SerialLineSettingsGoBackOnlyWhileItsPathLeadsToIt) {
  enum class Change { kNameGone, kNameTakenByAnotherLine };
  const struct {
    Change change;
    const char* why;
  } cases[] = {
      {Change::kNameGone, "nothing at the path any more"},
      {Change::kNameTakenByAnotherLine, "the path leads to another line"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    HeldPty line(dir / "com1");
    HeldPty other(dir / "other");
    // The other line has settings of its own, unlike those the drawer line had.
    termios other_before{};
    ASSERT_EQ(tcgetattr(other.slave(), &other_before), 0);
    other_before.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    other_before.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    ASSERT_EQ(tcsetattr(other.slave(), TCSANOW, &other_before), 0);
    // Read back because tcsetattr reports success even when it could make only some of the
    // changes; the later comparison needs what the line really holds.
    ASSERT_EQ(tcgetattr(other.slave(), &other_before), 0);

    auto drawer = OpenPathDevice({line.path(), false});
    ASSERT_NE(drawer, nullptr) << c.why;
    // The name has to go while the drawer is open, and before the new link is made, since
    // create_symlink fails on a name that exists.
    line.RemoveLink();
    if (c.change == Change::kNameTakenByAnotherLine)
      std::filesystem::create_symlink(other.slave_path(), line.path());
    drawer.reset();

    termios line_after{}, other_after{};
    ASSERT_EQ(tcgetattr(line.slave(), &line_after), 0);
    ASSERT_EQ(tcgetattr(other.slave(), &other_after), 0);
    // OPOST was turned off by the open, and still being off shows that the close did not restore
    // it.
    EXPECT_FALSE(line_after.c_oflag & OPOST) << c.why << ": the drawer line was put back";
    EXPECT_TRUE(SameSettings(other_after, other_before)) << c.why << ": the other line was changed";
  }
}

}  // namespace
