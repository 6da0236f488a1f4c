// The device states the device check reports, each made for real in the test's own
// folder or on loopback: nothing of the machine's own devices is looked at.

#include "common/platform/device_inspection.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/platform/held_pty.h"
#include "tests/platform/loopback_printer.h"
#include "tests/platform/temp_dir.h"

namespace {
using namespace std::chrono_literals;

// Each row names a path and how it is routed, and expects the kind, the verdict and the fault
// text. The things behind the paths are made first and stay alive until the loop has ended.
TEST(DeviceInspection, TableOfDeviceStates) {
  TempDir dir;
  const std::string fifo_unread = dir / "fifo-unread";
  const std::string fifo_read = dir / "fifo-read";
  ASSERT_EQ(mkfifo(fifo_unread.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(fifo_read.c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open at once although no writer exists yet. The descriptor stays
  // open through the loop; closed earlier, this FIFO would look like the unread one.
  const int reader = open(fifo_read.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  { std::ofstream(dir / "printer.txt") << "old receipts"; }
  HeldPty line(dir / "com1");
  LoopbackPrinter network_up;
  // Nothing listens on this port, so loopback refuses the connection at once instead of running
  // into the time limit.
  const std::string network_down = "tcp:127.0.0.1:" + std::to_string(UnusedLoopbackPort());

  const struct {
    const char* why;
    // The second value says whether a missing path may become a file. With false a missing path is
    // a fault; with true it is usable as long as its folder exists, as new.txt and none/new.txt
    // show.
    DevicePath where;
    const char* kind;
    bool usable;
    const char* fault;  // the port report's line; empty when usable
  } cases[] = {
      {"a device node that is missing", {dir / "lp0", false}, "missing", false,
       "/lp0: No such file or directory"},
      {"a file the user named, made at start-up", {dir / "new.txt", true}, "missing, made as a file at start-up",
       true, ""},
      {"a file in a folder that is not there", {dir / "none/new.txt", true}, "missing, made as a file at start-up",
       false, "/none/new.txt: cannot be made in "},
      {"a file", {dir / "printer.txt", true}, "file", true, ""},
      {"a FIFO without a reader", {fifo_unread, true}, "FIFO", false,
       "/fifo-unread: No such device or address - nothing reads this FIFO"},
      {"a FIFO with a reader", {fifo_read, true}, "FIFO", true, ""},
      {"a directory", {dir / "", true}, "directory", false, ": Is a directory"},
      {"a serial line", {line.path(), false}, "character device", true, ""},
      {"a network printer that is up", {network_up.path(), false, DeviceKind::kNetworkPrinter}, "network printer",
       true, ""},
      {"a network printer that is down", {network_down, false, DeviceKind::kNetworkPrinter}, "network printer",
       false, ": Connection refused"},
      {"a network printer not of the form", {"tcp:nowhere", false, DeviceKind::kNetworkPrinter},
       "network printer", false, "tcp:nowhere: not of the form tcp:HOST:PORT"},
      {"the printer's drawer port", {"printer", false, DeviceKind::kPrinterDrawerPort},
       "the drawer port of the receipt printer", true, ""},
  };
  for (const auto& c : cases) {
    // Each inspection gets a limit of 500 ms and must be back within a second. A plain blocking
    // open of the unread FIFO would wait for a reader and never get here.
    const auto start = std::chrono::steady_clock::now();
    const DeviceInspection device = InspectRoutedDevice("LPT1", c.where, 500ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << c.why;
    EXPECT_EQ(device.kind, c.kind) << c.why;
    EXPECT_EQ(device.usable, c.usable) << c.why;
    const std::string fault = DeviceFaultLine(device);
    // A part of the line is enough, because the folder's name differs from run to run. A usable
    // device must give an empty line, not merely a harmless one.
    if (*c.fault) {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.why << ": " << fault;
    } else {
      EXPECT_EQ(fault, "") << c.why;
    }
  }
  close(reader);
  // Looking at a device writes nothing to it and makes no file.
  EXPECT_EQ(TempDir::Read(dir / "printer.txt"), "old receipts");
  // The row for this path was judged usable, so the verdict must come from looking at the folder
  // and not from creating the file.
  EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
  EXPECT_EQ(network_up.Received(0), "");
}

TEST(DeviceInspection, FileFactsAndTheSerialLineSpeed) {
  TempDir dir;
  HeldPty line(dir / "com1");
  // The settings are read first and written back with just the speed changed, so the rest of the
  // line's state stays as it was.
  termios settings{};
  ASSERT_EQ(tcgetattr(line.slave(), &settings), 0);
  cfsetospeed(&settings, B19200);
  ASSERT_EQ(tcsetattr(line.slave(), TCSANOW, &settings), 0);
  const std::string file = dir / "printer.txt";
  { std::ofstream(file) << ""; }
  // chmod is not subject to the umask, so the mode is exactly 0620: read and write for the owner,
  // write for the group, nothing for others, shown below as -rw--w----.
  ASSERT_EQ(chmod(file.c_str(), 0620), 0);

  const DeviceInspection serial = InspectRoutedDevice("COM1", {line.path(), false});
  // Only the type letter is compared; the permission bits of a terminal depend on the system.
  EXPECT_EQ(serial.mode.substr(0, 1), "c");
  ASSERT_TRUE(serial.speed.has_value());
  EXPECT_EQ(*serial.speed, 19200);

  const DeviceInspection plain = InspectRoutedDevice("LPT1", {file, true});
  EXPECT_EQ(plain.mode, "-rw--w----");
  // A plain file has no line speed, and this must show as no value rather than as 0.
  EXPECT_FALSE(plain.speed.has_value());
  struct stat facts {};
  ASSERT_EQ(stat(file.c_str(), &facts), 0);
  // The group is taken from the file itself, since it need not be the user's primary group.
  // getgrgid may reuse its result on the next call, so no other lookup may come between this and
  // the comparisons.
  const group* owner_group = getgrgid(facts.st_gid);
  ASSERT_NE(owner_group, nullptr);
  EXPECT_EQ(plain.group, owner_group->gr_name);
  EXPECT_EQ(plain.granting_group, owner_group->gr_name);  // g+w: its members may write it
}

// The no-permission case needs a user without root's rights: as root the test runs the
// inspection in a child that has given them up (user and group nobody, no other groups),
// on a printer file of group `lp`-like standing (the test's own file, group write only).
TEST(DeviceInspection, NoPermissionNamesTheGroupThatWouldGrantIt) {
  TempDir dir;
  const std::string printer = dir / "lp0";
  { std::ofstream(printer) << ""; }
  ASSERT_EQ(chmod(printer.c_str(), 0660), 0);
  // The child must be able to pass through the folder. Otherwise the refusal would come from the
  // folder and not from the printer file under test.
  ASSERT_EQ(chmod((dir / "").c_str(), 0755), 0);
  const gid_t printer_group = 7;  // lp on Debian; any group the child is not in will do
  // The number stands in where the system has no name for this group.
  std::string expected_group = std::to_string(printer_group);
  if (const group* g = getgrgid(printer_group)) expected_group = g->gr_name;

  std::function<std::string()> inspect = [&] { return DeviceFaultLine(InspectRoutedDevice("LPT1", {printer, false})); };
  std::string fault;
  // An ordinary user cannot give the file to a foreign group, so mode 0 is used, which refuses
  // even the owner. No group could help then, and only the refusal is checked.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(printer.c_str(), 0), 0);
    fault = inspect();
    EXPECT_NE(fault.find("Permission denied"), std::string::npos) << fault;
    return;
  }
  // Now root owns the file, the group is 7 and others have no rights, so the child is refused and
  // membership of that group is the one thing it lacks.
  ASSERT_EQ(chown(printer.c_str(), 0, printer_group), 0);
  // After the fork the child works on its own copy of memory; the pipe is how its line gets back
  // to the parent.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    // The order matters: setgroups and setgid need root's rights, so setuid must come last.
    // Leftover groups could still grant access to the file.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const std::string line = inspect();
    if (write(pipe_ends[1], line.data(), line.size()) < 0) _exit(4);
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // output a second time.
    _exit(0);
  }
  // With this end still open in the parent, the read loop would never see the end of the data and
  // would hang.
  close(pipe_ends[1]);
  char buffer[512];
  ssize_t n;
  while ((n = read(pipe_ends[0], buffer, sizeof buffer)) > 0) fault.append(buffer, static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  // Waiting comes after the pipe has been read to its end, so the child cannot be stuck on a full
  // pipe while the parent waits for it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop root";
  EXPECT_EQ(fault, printer + ": Permission denied - the user needs group " + expected_group);
}

}  // namespace
