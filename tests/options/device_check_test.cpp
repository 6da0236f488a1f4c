// virmo --check-devices on shops in the test's folder, every device mapped to something
// the test made (the machine's own devices are never looked at).

#include "pos/device_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/data/shop_lock.h"
#include "tests/platform/held_pty.h"
#include "tests/platform/loopback_printer.h"
#include "tests/support/scripted_fixture.h"

namespace {

// Writes a small shop, points the three device variables at things made by the test, runs
// CheckDevices and keeps its text in report_ for the searches that follow.
class DeviceCheckTest : public ScriptedTest {
 protected:
  // The variables belong to the whole process, so without this a later test in the same program
  // would inherit the devices of this one.
  void TearDown() override {
    for (const char* name : {"VIRMO_LPT1", "VIRMO_COM1", "VIRMO_COM2"}) unsetenv(name);
    ScriptedTest::TearDown();
  }
  // The drawer port is the sixth line, behind the five lines with a letter and a name. In the
  // table below SERIAL0 stands for a shop without a drawer.
  void WriteShop(const std::string& drawer_port) {
    WriteFile("SHOPDATA.EVC", "AANNA\r\nBBEN\r\nCCLARA\r\nDDAVID\r\nEEVA\r\n" + drawer_port + "\r\n$    3   10.00\r\n");
  }
  // All three variables are set on each call, replacing those of the call before. An empty
  // argument leaves a variable set but empty, which the report words as "VIRMO_LPT1 is empty".
  // Returns the exit code; the text of the last call is in report_.
  int Check(const std::string& lpt1, const std::string& com1, const std::string& com2) {
    setenv("VIRMO_LPT1", lpt1.c_str(), 1);
    setenv("VIRMO_COM1", com1.c_str(), 1);
    setenv("VIRMO_COM2", com2.c_str(), 1);
    std::ostringstream out;
    const int code = CheckDevices(out);
    report_ = out.str();
    return code;
  }
  std::string report_;
};

TEST_F(DeviceCheckTest, ExitsZeroOnlyWhenTheDevicesTheShopNeedsAreUsable) {
  // No one ever opens this FIFO for reading, so opening it for writing without waiting fails with
  // "No such device or address".
  const std::string fifo_unread = (dir() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo_unread.c_str(), 0600), 0);
  HeldPty line(dir() / "com1");
  LoopbackPrinter network_up;
  const std::string network_down = "tcp:127.0.0.1:" + std::to_string(UnusedLoopbackPort());
  const std::string file = (dir() / "PRINTER.TXT").string();

  // The exit code follows what the shop needs, not what is usable. The same unread FIFO on COM1
  // gives 0 with SERIAL0 and 1 with SERIAL1; with SERIAL2 the drawer hangs on the printer, so one
  // dead network address makes both LPT1 and COM2 unusable.
  const struct {
    const char* why;
    std::string drawer_port, lpt1, com1, com2;
    int code;
    // Pieces searched for anywhere in the report, in no fixed order. A piece that ends in a
    // newline also pins the end of its line: "Not usable: LPT1\n" would not match "Not usable:
    // LPT1 COM2".
    std::vector<std::string> lines;
  } cases[] = {
      {"printer file, no drawer", "SERIAL0", file, fifo_unread, "", 0,
       {"LPT1: " + file + " (VIRMO_LPT1)", "  needed by the shop: yes, for the receipts",
        "Every device the shop needs is usable."}},
      {"a drawer line that nothing reads is not needed without a drawer", "SERIAL0", file, fifo_unread, "", 0,
       {"  opens for writing: no, No such device or address - nothing reads this FIFO"}},
      {"the drawer on a FIFO without a reader", "SERIAL1", file, fifo_unread, "", 1,
       {"  needed by the shop: yes, for the cash drawer", "Not usable: COM1"}},
      {"the drawer on a serial line", "SERIAL1", file, line.path(), "", 0,
       {"  character device, owner ", "  speed "}},
      {"no printer set, no drawer", "SERIAL0", "", "", "", 0,
       {"LPT1: - (VIRMO_LPT1)", "  not usable: VIRMO_LPT1 is empty", "  needed by the shop: no"}},
      {"a network printer that is up, with the drawer on it", "SERIAL2", network_up.path(), "", "printer", 0,
       {"  connects: yes", "COM2: printer (VIRMO_COM2)", "  the drawer port of the receipt printer",
        "Every device the shop needs is usable."}},
      {"a network printer that is down, with the drawer on it", "SERIAL2", network_down, "", "printer", 1,
       {"  connects: no, Connection refused", "Not usable: LPT1 COM2"}},
      {"a printer file in a folder that is not there", "SERIAL0", (dir() / "none/lp0").string(), "", "", 1,
       {"  not usable: cannot be made in " + (dir() / "none").string() + ": No such file or directory\n",
        "Not usable: LPT1\n"}},
  };
  // The FIFO, the serial line and the listening printer are shared by the rows and must outlive
  // the loop; only the shop file and the variables change.
  for (const auto& c : cases) {
    WriteShop(c.drawer_port);
    EXPECT_EQ(Check(c.lpt1, c.com1, c.com2), c.code) << c.why << "\n" << report_;
    EXPECT_NE(report_.find("Devices of the shop in " + dir().string() + " (drawer port " + c.drawer_port),
              std::string::npos)
        << c.why;
    for (const std::string& text : c.lines)
      EXPECT_NE(report_.find(text), std::string::npos) << c.why << ": " << text << "\n" << report_;
  }
  // The check makes no file and writes to none (the lines above are found whole).
  EXPECT_FALSE(FileExists("PRINTER.TXT"));
  // Looking at a shop must not leave a lock file behind either.
  EXPECT_FALSE(FileExists("VIRMO.LCK"));
  // The printer was connected to in one row, yet no byte may have reached it, or a check would
  // print on the receipt roll.
  EXPECT_EQ(network_up.Received(0), "");
}

TEST_F(DeviceCheckTest, SaysWhenAProgramHasTheShop) {
  WriteShop("SERIAL0");
  const std::string file = (dir() / "PRINTER.TXT").string();
  // The lock is taken by this very process, so its own process number is the one to be reported.
  const std::string in_use = "The shop is in use by virmo, process " + std::to_string(getpid()) + ": ";
  {
    // The block bounds the life of the lock: it is released at the closing brace, before the
    // second check.
    std::string refusal;
    const ShopLock lock = ShopLock::Take("virmo", refusal);
    ASSERT_TRUE(lock.Held()) << refusal;
    Check(file, "", "");
    EXPECT_NE(report_.find(in_use), std::string::npos) << report_;
  }
  // The lock file stays behind when its holder ends; it names nobody who has the shop.
  ASSERT_TRUE(FileExists("VIRMO.LCK"));
  // Same devices, with the lock file still on disk: what counts is a lock that is held, not a file
  // that exists.
  EXPECT_EQ(Check(file, "", ""), 0);
  EXPECT_EQ(report_.find("in use"), std::string::npos) << report_;
}

// WriteShop is left out on purpose of the case. The printer path alone would pass, as in the first
// table, but with the needs unknown the exit code must be 1.
TEST_F(DeviceCheckTest, WithoutShopDataWhatIsNeededIsNotKnown) {
  EXPECT_EQ(Check((dir() / "PRINTER.TXT").string(), "", ""), 1);
  EXPECT_NE(report_.find("SHOPDATA.EVC: No such file or directory - the devices the shop needs are not known\n"),
            std::string::npos)
      << report_;
}

}  // namespace
