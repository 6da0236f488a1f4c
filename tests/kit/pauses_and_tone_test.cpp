// The speed bands of the pause calibration at their borders and in the 16-bit wrap of
// SpeedValue, and the attention tone's frequency and length.
#include <string>
#include <vector>

#include "common/kit/screen_kit.h"
#include "tests/support/scripted_fixture.h"

namespace {

class PausesAndTone : public ScriptedTest {};

struct BandCase {
  std::uint16_t loops;
  std::uint16_t speed;
  bool matched;
  std::uint16_t short_pause, medium_pause, long_pause;
};

// Each loop count gives its SpeedValue and band, through the platform's loop count.
TEST_F(PausesAndTone, CalibrationBands) {
  const BandCase cases[] = {
      {0, 253, true, 20, 160, 260},       {195, 698, true, 20, 160, 260},
      {196, 700, true, 35, 280, 420},     {589, 1598, true, 35, 280, 420},
      {590, 1600, true, 60, 480, 750},    {852, 2198, true, 60, 480, 750},
      {853, 2200, true, 75, 600, 1000},   {1094, 2751, true, 100, 800, 1300},
      {1423, 3502, true, 120, 960, 1550}, {1861, 4502, true, 160, 1350, 2200},
      {2299, 5502, true, 200, 1600, 3000}, {3393, 7999, true, 200, 1600, 3000},
      // No band: the pauses of the last band are used.
      {3394, 8002, false, 200, 1600, 3000},
      // SpeedValue keeps only its low 16 bits: 66534 becomes 998, the second band.
      {29031, 998, true, 35, 280, 420},
  };
  for (const BandCase& c : cases) {
    sys().SetLoopsPerMs(c.loops);
    CalibratePauses();
    EXPECT_EQ(SpeedValue, c.speed) << "L=" << c.loops;
    EXPECT_EQ(PauseBandFor(c.loops).matched, c.matched) << "L=" << c.loops;
    EXPECT_EQ(ShortPause, c.short_pause) << "L=" << c.loops;
    EXPECT_EQ(MediumPause, c.medium_pause) << "L=" << c.loops;
    EXPECT_EQ(LongPause, c.long_pause) << "L=" << c.loops;
  }
}

// Beep is 293 Hz for MediumPause, so its length follows the calibration.
TEST_F(PausesAndTone, BeepLastsMediumPause) {
  Beep();
  sys().SetLoopsPerMs(196);
  CalibratePauses();
  Beep();
  EXPECT_EQ(sys().SoundEvents(), (std::vector<std::string>{"tone 293 160", "tone 293 280"}));
  EXPECT_EQ(sys().Pauses(), (std::vector<unsigned>{160, 280}));
}

}  // namespace
