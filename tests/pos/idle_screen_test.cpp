/*
 * Lets IdleScreen run to its end on a scripted platform that looks at the screen whenever the
 * program pauses. WalkWatcher stores a sighting if the prompt is visible at that moment and then
 * passes the pause on, so the scripted clock and the pause list still advance. The tests compare
 * the sightings with the expected walk and work out from the pause lengths in which round a key
 * ends it.
 */
#include <utility>
#include <vector>

#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "pos/idle_screen.h"
#include "tests/pos/pos_fixture.h"

namespace pos {
namespace {
// Notes where the walking prompt stands each time the program pauses with it shown.
class WalkWatcher : public ScriptedPlatform {
 public:
  struct Sighting {
    int column, row;
    std::string text;
    std::uint8_t attr;
    bool cursor_visible;
  };
  std::vector<Sighting> sightings;

  // The screen is read before the pause is passed on, and a pause with no prompt on any row adds
  // no sighting.
  void Pause(unsigned ms) override {
    for (int row = 1; row <= 25; ++row) {
      const std::string text = Screen().RowText(row);
      const auto column = text.find("Press");
      if (column != std::string::npos)
        sightings.push_back({static_cast<int>(column) + 1, row, text.substr(column, 30),
                             Screen().At(static_cast<int>(column) + 1, row).attr,
                             Screen().CursorVisible()});
    }
    ScriptedPlatform::Pause(ms);
  }
};

class IdleScreenTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    InstallPlatform(&watcher_);
    CalibratePauses();  // 160 and 260 ms
    MakeTimeText();     // 9:07 on the scripted clock
  }
  void TearDown() override {
    // The watcher dies with the fixture, so the platform must stop pointing to it first.
    InstallPlatform(&sys());
    PosTest::TearDown();
  }
  WalkWatcher watcher_;
};

// Each round goes one row down and 19 columns right, less 52 when that passes the edge: 39 + 19 -
// 52 = 6. From the largest column, 50, the 30 characters end at column 79.
const std::vector<std::pair<int, int>> kWalk = {
    {20, 2},  {39, 3},  {6, 4},   {25, 5},  {44, 6},  {11, 7},  {30, 8},  {49, 9},
    {16, 10}, {35, 11}, {2, 12},  {21, 13}, {40, 14}, {7, 15},  {26, 16}, {45, 17},
    {12, 18}, {31, 19}, {50, 20}, {17, 21}, {36, 22}, {3, 23},  {22, 24}};

TEST_F(IdleScreenTest, WithNoKeyTheWalkVisitsEveryRowAndLeavesTheScreenEmpty) {
  IdleScreen();

  // Each round shows the prompt for the medium pause only; the long pause sees it gone.
  ASSERT_EQ(watcher_.sightings.size(), kWalk.size());
  for (std::size_t i = 0; i < kWalk.size(); ++i) {
    const auto& seen = watcher_.sightings[i];
    EXPECT_EQ(std::make_pair(seen.column, seen.row), kWalk[i]) << "round " << i + 1;
    // The literal is split because a hex escape would swallow the digits 07 as well.
    EXPECT_EQ(seen.text, "Press  SP  code. Time =   9\xF7" "07");
    EXPECT_EQ(seen.attr, 0x02) << "green on black";
    EXPECT_FALSE(seen.cursor_visible);
  }
  std::vector<unsigned> expected_pauses;
  for (std::size_t i = 0; i < kWalk.size(); ++i) {
    expected_pauses.push_back(160);
    expected_pauses.push_back(260);
  }
  EXPECT_EQ(watcher_.Pauses(), expected_pauses);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenRow(row), std::string(80, ' '));
  EXPECT_TRUE(Screen().CursorVisible());
}

TEST_F(IdleScreenTest, AKeyEndsTheWalkAfterItsRoundAndStaysWaiting) {
  struct Case {
    unsigned key_after_ms;
    std::size_t rounds;
  };
  // A round lasts 160 + 260 ms; the walk checks for a key at the end of each round.
  const Case cases[] = {{0, 1}, {420, 1}, {421, 2}, {1000, 3}, {9239, 22}, {9241, 23},
                        {60000, 23}};
  // The rounds are the wait divided by 420, rounded up, at least 1 and at most 23: 9239 ms falls
  // within round 22, which ends at 9240, and 9241 needs one more.
  for (const Case& c : cases) {
    watcher_.sightings.clear();
    watcher_.Type("<wait " + std::to_string(c.key_after_ms) + ">b");
    IdleScreen();
    EXPECT_EQ(watcher_.sightings.size(), c.rounds) << "key after " << c.key_after_ms << " ms";
    ASSERT_EQ(watcher_.KeysLeft(), 1u) << "the key is left for the sales-person prompt";
    while (!watcher_.KeyWaiting()) watcher_.Pause(1000);
    // Taking the key empties the script for the next case. At 60000 ms the walk is over after
    // 9660, and the pauses above bring the clock to the key.
    EXPECT_EQ(watcher_.ReadKey(), 'b');
  }
}
}  // namespace

}  // namespace pos
