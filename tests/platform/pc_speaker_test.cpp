/*
 * Checks how the text of a sound setting is parsed and what the outputs do with tones, pauses and
 * bells. Outputs are watched from outside: a callback counts rings, and log or event files are
 * read back after the output is destroyed, because closing can still write. Ordinary files in a
 * TempDir take the place of speaker devices.
 */
#include "common/platform/pc_speaker.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <cstring>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace {

using Kind = SoundSetting::Kind;

TEST(SoundSetting, ParsesTheSetting) {
  const struct {
    const char* value;
    Kind kind;
    std::string path;
  } cases[] = {
      {nullptr, Kind::kAuto, ""},  {"", Kind::kAuto, ""},       {"auto", Kind::kAuto, ""},
      {"bell", Kind::kBell, ""},   {"off", Kind::kOff, ""},     {"log:/tmp/t.log", Kind::kLog, "/tmp/t.log"},
      {"log:", Kind::kAuto, ""},   {"LOG:x", Kind::kAuto, ""},  {"speaker", Kind::kAuto, ""},
  };
  // Text that is not understood is no error but falls back to kAuto: "log:" without a path and
  // "LOG:x" in capitals both do.
  for (const auto& c : cases) {
    const SoundSetting s = ParseSoundSetting(c.value);
    EXPECT_EQ(s.kind, c.kind) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(s.log_path, c.path) << (c.value ? c.value : "(unset)");
  }
}

TEST(SoundOutputs, BellAndSilence) {
  const struct {
    Kind kind;
    int rings;  // for ToneOn, ToneOff, Bell
  } cases[] = {{Kind::kBell, 2}, {Kind::kOff, 0}};
  for (const auto& c : cases) {
    // Declared before the output, so the counter that the callback refers to outlives it.
    int rings = 0;
    auto out = MakeSoundOutput(SoundSetting{c.kind, ""}, [&] { ++rings; });
    out->ToneOn(293);
    out->Paused(160);
    out->ToneOff();
    out->Bell();
    EXPECT_EQ(rings, c.rings) << static_cast<int>(c.kind);
  }
}

TEST(SoundOutputs, LogAppendsToneAndBellLines) {
  TempDir dir;
  const std::string path = dir / "sound.log";
  {
    auto out = MakeSoundOutput(ParseSoundSetting(("log:" + path).c_str()), [] { FAIL() << "log must not ring"; });
    out->ToneOn(600);
    out->Paused(480);
    out->ToneOn(150);  // replaces the sounding tone
    out->Paused(750);
    // Pauses add up while one tone sounds: 750 + 10 gives the 760 in the log.
    out->Paused(10);
    out->ToneOff();
    out->Paused(99);  // silence is not counted
    out->Bell();
  }
  EXPECT_EQ(TempDir::Read(path), "tone 600 480\ntone 150 760\nbell\n");
}

std::vector<int> ToneValues(const std::string& bytes) {
  std::vector<int> values;
  // Steps by whole records; an incomplete one at the end is ignored.
  for (std::size_t at = 0; at + sizeof(input_event) <= bytes.size(); at += sizeof(input_event)) {
    input_event e;
    // Copied because the string's bytes need not be aligned for an input_event.
    std::memcpy(&e, bytes.data() + at, sizeof e);
    if (e.type == EV_SND && e.code == SND_TONE) values.push_back(e.value);
    if (e.type != EV_SND && e.type != EV_SYN) ADD_FAILURE() << "unexpected event type " << e.type;
  }
  return values;
}

TEST(SoundOutputs, EventSpeakerSendsTonesAndStopsWhenClosed) {
  TempDir dir;
  const std::string path = dir / "event-spkr";
  std::ofstream(path).close();
  int rings = 0;
  {
    auto speaker = OpenEventSpeaker(path, [&] { ++rings; });
    ASSERT_NE(speaker, nullptr);
    speaker->ToneOn(293);
    speaker->ToneOff();
    speaker->Bell();
    speaker->ToneOn(600);  // still sounding when the program goes
  }
  // The last 0 comes from closing the speaker while 600 still sounds. The bell adds no tone value;
  // it goes to the callback, hence one ring.
  EXPECT_EQ(ToneValues(TempDir::Read(path)), (std::vector<int>{293, 0, 600, 0}));
  EXPECT_EQ(rings, 1);
}

TEST(SoundOutputs, SpeakersThatCannotSoundAreRefused) {
  TempDir dir;
  const std::string file = dir / "not-a-console";
  std::ofstream(file).close();
  // The file exists and can be opened, so the refusal must come from its not being a console.
  EXPECT_EQ(OpenConsoleSpeaker(file, [] {}), nullptr);
  EXPECT_EQ(OpenEventSpeaker(dir / "missing" + "/event-spkr", [] {}), nullptr);
}

}  // namespace
