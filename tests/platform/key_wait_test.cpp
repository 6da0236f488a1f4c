// The timed key wait of the test backends: the scripted backend runs its virtual clock on
// to the next key or to the end of the wait, whichever is first, and a tone watch over it
// waits as it does; a backend without a wait of its own (a forwarding one) looks for the
// key between short pauses, never waiting past its time. Keys held back until asked for
// (<asked>) come with the first read or wait that finds no other key.

#include <gtest/gtest.h>

#include <string>

#include "common/platform/scripted_platform.h"
#include "tests/support/forwarding_platform.h"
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
    for (const bool watched : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (watched ? ", under a tone watch" : ""));
      ScriptedPlatform sys;
      ToneWatch watch(sys);
      Platform& backend = watched ? static_cast<Platform&>(watch) : sys;
      sys.Type(c.keys);
      EXPECT_EQ(backend.WaitForKey(c.wait_ms), c.key_waits);
      EXPECT_EQ(sys.ElapsedMs(), c.elapsed_ms);
      EXPECT_EQ(backend.KeyWaiting(), c.key_waits);
    }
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

// A held key is not waiting and no pause brings it closer; a read or a wait finding no
// other key lets it come, with its own wait still before it.
TEST(ScriptedKeyHeldBack, ComesWithTheFirstReadOrWaitThatFindsNoOtherKey) {
  {
    SCOPED_TRACE("behind a key: the pause before the read takes from neither");
    ScriptedPlatform sys;
    sys.Type("A<asked><wait 300>B");
    sys.Pause(1000);
    EXPECT_EQ(sys.ReadKey(), 'A');
    EXPECT_FALSE(sys.KeyWaiting());
    sys.Pause(1000);
    EXPECT_FALSE(sys.KeyWaiting());
    EXPECT_EQ(sys.ReadKey(), 'B');
    EXPECT_EQ(sys.ElapsedMs(), 2300u) << "B came 300 ms after it was asked for";
  }
  {
    SCOPED_TRACE("a wait asks: the key comes within it");
    ScriptedPlatform sys;
    sys.Type("<asked><wait 300>A");
    EXPECT_FALSE(sys.KeyWaiting());
    EXPECT_FALSE(sys.WaitForKey(200));
    EXPECT_TRUE(sys.WaitForKey(200));
    EXPECT_EQ(sys.ElapsedMs(), 300u);
    EXPECT_EQ(sys.ReadKey(), 'A');
  }
  {
    SCOPED_TRACE("only the pauses before the mark come off the keys after the first");
    ScriptedPlatform sys;
    sys.Type("A<wait 100>B<asked><wait 100>C");
    sys.Pause(150);
    EXPECT_EQ(sys.ReadKey(), 'A');
    EXPECT_TRUE(sys.KeyWaiting());
    EXPECT_EQ(sys.ReadKey(), 'B');
    EXPECT_FALSE(sys.WaitForKey(50));
    EXPECT_TRUE(sys.WaitForKey(50));
    EXPECT_EQ(sys.ElapsedMs(), 250u);
  }
  {
    SCOPED_TRACE("polled and never asked for, it is an empty script");
    ScriptedPlatform sys;
    sys.SetIdleLimitMs(3000);
    sys.Type("<asked>A");
    EXPECT_THROW(
        for (;;) {
          sys.Pause(500);
          sys.KeyWaiting();
        },
        ScriptExhausted);
    EXPECT_EQ(sys.KeysLeft(), 1u);
  }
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
    ForwardingPlatform forwarding(sys);
    sys.Type(c.keys);
    EXPECT_EQ(forwarding.WaitForKey(c.wait_ms), c.key_waits);
    EXPECT_EQ(sys.ElapsedMs(), c.elapsed_ms);
  }
}

}  // namespace
