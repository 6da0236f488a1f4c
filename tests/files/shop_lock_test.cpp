// The shop folder's lock: one holder at a time, named in the lock file for the program
// that is refused, and free again as soon as the holder is gone, even killed.

#include "common/data/shop_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scripted_fixture.h"

namespace {

class ShopLockTest : public ScriptedTest {
 protected:
  std::string InUseBy(const std::string& holder, long pid) const {
    return "the shop in " + dir().string() + " is in use by " + holder + ", process " + std::to_string(pid);
  }
};

TEST_F(ShopLockTest, OneHolderAtATimeNamedInTheLockFile) {
  std::string refusal;
  {
    const ShopLock office = ShopLock::Take("virmoo", refusal);
    ASSERT_TRUE(office.Held()) << refusal;
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(ReadFile("VIRMO.LCK"), "virmoo " + std::to_string(getpid()) + "\r\n");
    // A second open of the file, as a second program makes it, is refused.
    const ShopLock counter = ShopLock::Take("virmo", refusal);
    EXPECT_FALSE(counter.Held());
    EXPECT_EQ(refusal, InUseBy("virmoo", getpid()));
    EXPECT_EQ(ReadFile("VIRMO.LCK"), "virmoo " + std::to_string(getpid()) + "\r\n");
  }
  // Released: the next holder's shorter line replaces the whole of the old one.
  const ShopLock counter = ShopLock::Take("virmo", refusal);
  EXPECT_TRUE(counter.Held()) << refusal;
  EXPECT_EQ(ReadFile("VIRMO.LCK"), "virmo " + std::to_string(getpid()) + "\r\n");
}

TEST_F(ShopLockTest, HeldByAnotherProcessUntilItIsKilled) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    std::string refusal;
    const ShopLock lock = ShopLock::Take("virmo", refusal);
    const char byte = lock.Held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = write(ready[1], &byte, 1);
    for (;;) pause();
  }
  // A failed assertion must not leave the holder running.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaper{holder};
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  std::string refusal;
  EXPECT_EQ(byte, 'y');
  EXPECT_FALSE(ShopLock::Take("virmoo", refusal).Held());
  EXPECT_EQ(refusal, InUseBy("virmo", holder));

  kill(holder, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  reaper.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status));
  const ShopLock office = ShopLock::Take("virmoo", refusal);
  EXPECT_TRUE(office.Held()) << refusal;
  EXPECT_EQ(ReadFile("VIRMO.LCK"), "virmoo " + std::to_string(getpid()) + "\r\n");
}

TEST_F(ShopLockTest, ALockFileThatCannotBeOpenedIsRefusedWithTheSystemsError) {
  std::filesystem::create_directory(dir() / "VIRMO.LCK");
  std::string refusal;
  EXPECT_FALSE(ShopLock::Take("virmo", refusal).Held());
  EXPECT_EQ(refusal, ReasonAbout("VIRMO.LCK", "Is a directory"));
}

// A lock file left by another user (created under a umask that takes away the others'
// write right) still locks the shop for this one.
TEST_F(ShopLockTest, ALockFileThatMayOnlyBeReadStillLocks) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteFile("VIRMO.LCK", "virmo 1\r\n");
  std::filesystem::permissions(dir() / "VIRMO.LCK", std::filesystem::perms::owner_read);
  std::string refusal;
  const ShopLock lock = ShopLock::Take("virmoo", refusal);
  EXPECT_TRUE(lock.Held()) << refusal;
  EXPECT_FALSE(ShopLock::Take("virmo", refusal).Held());
}

TEST_F(ShopLockTest, AHolderThatHasNotWrittenItsLineYetIsAnotherProgram) {
  WriteFile("VIRMO.LCK", "");
  const int fd = open((dir() / "VIRMO.LCK").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  std::string refusal;
  EXPECT_FALSE(ShopLock::Take("virmo", refusal).Held());
  EXPECT_EQ(refusal, "the shop in " + dir().string() + " is in use by another program");
  close(fd);
}

}  // namespace
