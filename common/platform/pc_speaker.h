#pragma once
// The sound outputs behind VIRMO_SOUND: the PC speaker (the Linux speaker input device,
// or the console's tone ioctl), the terminal bell, silence, or a log file. Each output
// switches a sounding tone off when it is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/sound_output.h"

struct SoundSetting {
  enum class Kind { kAuto, kBell, kOff, kLog } kind = Kind::kAuto;
  std::string log_path;
};
// Unset, empty or unknown values mean auto; "log:" needs a path.
SoundSetting ParseSoundSetting(const char* value);

// ring_bell rings the terminal bell; the outputs call it for Bell, and the bell output
// also for every tone that starts.
std::unique_ptr<SoundOutput> MakeSoundOutput(const SoundSetting& setting,
                                             std::function<void()> ring_bell);

// A speaker input device (EV_SND / SND_TONE events) at the given path; nullptr when it
// cannot be opened for writing.
std::unique_ptr<SoundOutput> OpenEventSpeaker(const std::string& path, std::function<void()> ring_bell);
// The console tone ioctl on the given console; nullptr when the console refuses it.
std::unique_ptr<SoundOutput> OpenConsoleSpeaker(const std::string& path, std::function<void()> ring_bell);

// Silences the speaker from a signal handler (async-signal-safe), for the emergency exit.
void SilenceSpeakerFromSignal();
