// The timed key wait of the test backends: the scripted backend runs its virtual clock on
// to the next key or to the end of the wait, whichever is first; a backend without a wait
// of its own (a forwarding one) looks for the key between short pauses, never waiting
// past its time.

#include <gtest/gtest.h>

#include <string>

#include "common/platform/scripted_platform.h"
#include "tests/support/tone_watch.h"

namespace {

struct WaitCase {
  const char* name;
  std::string keys;
  unsigned wait_ms;
  bool key_waits;
  unsigned long long elapsed_ms;
};

TEST(ScriptedKeyWait, EndsAtTheKeyOrAtItsTime) {
  const WaitCase cases[] = {
      {"a key already there", "A", 500, true, 0},
      {"a key typed during the wait", "<wait 300>A", 500, true, 300},
      {"a key typed just as the wait ends", "<wait 500>A", 500, true, 500},
      {"a key typed after the wait", "<wait 800>A", 500, false, 500},
      {"no key at all", "", 500, false, 500},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform sys;
    sys.Type(c.keys);
    EXPECT_EQ(sys.WaitForKey(c.wait_ms), c.key_waits);
    EXPECT_EQ(sys.ElapsedMs(), c.elapsed_ms);
    EXPECT_EQ(sys.KeyWaiting(), c.key_waits);
  }
}

TEST(ScriptedKeyWait, ALaterKeyComesNearerWithEveryWait) {
  ScriptedPlatform sys;
  sys.Type("<wait 800>A<wait 100>B");
  EXPECT_FALSE(sys.WaitForKey(500));
  EXPECT_TRUE(sys.WaitForKey(500));
  EXPECT_EQ(sys.ElapsedMs(), 800u);
  EXPECT_EQ(sys.ReadKey(), 'A');
  EXPECT_FALSE(sys.WaitForKey(60)) << "B is 100 ms behind A";
  EXPECT_TRUE(sys.WaitForKey(60));
  EXPECT_EQ(sys.ReadKey(), 'B');
  EXPECT_EQ(sys.ElapsedMs(), 900u);
}

TEST(ScriptedKeyWait, WaitingOnAnEmptyScriptEndsTheTest) {
  ScriptedPlatform sys;
  sys.SetIdleLimitMs(3000);
  int waits = 0;
  EXPECT_THROW(
      for (;;) {
        sys.WaitForKey(500);
        ++waits;
      },
      ScriptExhausted);
  EXPECT_EQ(waits, 6);
}

TEST(ForwardedKeyWait, LooksBetweenShortPausesAndNeverWaitsPastItsTime) {
  const WaitCase cases[] = {
      {"a key already there", "A", 500, true, 0},
      {"a key typed during the wait, seen at the next look", "<wait 130>A", 500, true, 140},
      {"a key typed after the wait", "<wait 800>A", 50, false, 50},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform sys;
    ToneWatch forwarding(sys);
    sys.Type(c.keys);
    EXPECT_EQ(forwarding.WaitForKey(c.wait_ms), c.key_waits);
    EXPECT_EQ(sys.ElapsedMs(), c.elapsed_ms);
  }
}

}  // namespace
