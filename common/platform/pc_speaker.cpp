/*
 * Makes the sound output a setting asks for, and lets a signal handler silence an open speaker.
 * ParseSoundSetting turns text into a setting and MakeSoundOutput turns that into an object; auto
 * tries event devices first, then consoles, then falls back to the bell. Both kinds of speaker
 * share SpeakerSound, which owns the descriptor and publishes it in two globals that
 * SilenceSpeakerFromSignal reads. The globals hold one speaker, so only one should be alive at a
 * time.
 */
#include "common/platform/pc_speaker.h"

#include <fcntl.h>
#include <glob.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace {

// The open speaker, for SilenceSpeakerFromSignal.
volatile sig_atomic_t g_speaker_fd = -1;
// Picks how the handler silences the descriptor: by console ioctl or by tone event.
volatile sig_atomic_t g_speaker_is_console = 0;

void WriteToneEvent(int fd, int hz) {
  input_event events[2] = {};
  events[0].type = EV_SND;
  events[0].code = SND_TONE;
  events[0].value = hz;
  // The input layer handles the events up to a SYN_REPORT as one packet.
  events[1].type = EV_SYN;
  events[1].code = SYN_REPORT;
  [[maybe_unused]] const ssize_t n = write(fd, events, sizeof events);
}

void ConsoleTone(int fd, unsigned hz) {
  // The ioctl takes the divisor of the PC's 1.19318 MHz timer; 0 is silence.
  const unsigned long divisor = hz == 0 ? 0 : 1193180UL / hz;
  // 1000 Hz gives 1193180 / 1000 = 1193, rounded down.
  ioctl(fd, KIOCSOUND, divisor);
}

class SpeakerSound : public SoundOutput {
 public:
  SpeakerSound(int fd, bool console, std::function<void()> ring_bell)
      : fd_(fd), console_(console), ring_bell_(std::move(ring_bell)) {
    // The kind is set before the descriptor, since the handler acts as soon as the descriptor is
    // not negative.
    g_speaker_is_console = console ? 1 : 0;
    g_speaker_fd = fd;
  }
  ~SpeakerSound() override {
    ToneOff();
    // Withdrawn before close, so that a signal in between cannot reach a closed or reused
    // descriptor.
    g_speaker_fd = -1;
    close(fd_);
  }
  void ToneOn(unsigned hz) override { Send(hz); }
  void ToneOff() override { Send(0); }
  void Bell() override { ring_bell_(); }

 private:
  void Send(unsigned hz) {
    if (console_) {
      ConsoleTone(fd_, hz);
    } else {
      WriteToneEvent(fd_, static_cast<int>(hz));
    }
  }
  int fd_;
  bool console_;
  std::function<void()> ring_bell_;
};

class BellSound : public SoundOutput {
 public:
  explicit BellSound(std::function<void()> ring_bell) : ring_bell_(std::move(ring_bell)) {}
  // A bell ends by itself, so the frequency is ignored and ToneOff has nothing to do.
  void ToneOn(unsigned) override { ring_bell_(); }
  void ToneOff() override {}
  void Bell() override { ring_bell_(); }

 private:
  std::function<void()> ring_bell_;
};

std::unique_ptr<SoundOutput> FindSpeaker(const std::function<void()>& ring_bell) {
  glob_t found{};
  if (glob("/dev/input/by-path/*-event-spkr", 0, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      if (auto speaker = OpenEventSpeaker(found.gl_pathv[i], ring_bell)) {
        globfree(&found);
        return speaker;
      }
    }
  }
  globfree(&found);
  for (const char* console : {"/dev/console", "/dev/tty0"}) {
    if (auto speaker = OpenConsoleSpeaker(console, ring_bell)) return speaker;
  }
  return nullptr;
}

}  // namespace

SoundSetting ParseSoundSetting(const char* value) {
  SoundSetting setting;
  if (!value) return setting;
  const std::string_view text(value);
  if (text == "bell") {
    setting.kind = SoundSetting::Kind::kBell;
  } else if (text == "off") {
    setting.kind = SoundSetting::Kind::kOff;
  } else if (text.starts_with("log:") && text.size() > 4) {
    // A bare "log:" has size 4, does not get here and stays at auto.
    setting.kind = SoundSetting::Kind::kLog;
    setting.log_path = std::string(text.substr(4));
  }
  return setting;
}

std::unique_ptr<SoundOutput> OpenEventSpeaker(const std::string& path, std::function<void()> ring_bell) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  return std::make_unique<SpeakerSound>(fd, false, std::move(ring_bell));
}

std::unique_ptr<SoundOutput> OpenConsoleSpeaker(const std::string& path, std::function<void()> ring_bell) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  // Asking for silence tests the ioctl without making a sound.
  if (ioctl(fd, KIOCSOUND, 0UL) != 0) {  // not a console that can sound
    close(fd);
    return nullptr;
  }
  return std::make_unique<SpeakerSound>(fd, true, std::move(ring_bell));
}

std::unique_ptr<SoundOutput> MakeSoundOutput(const SoundSetting& setting,
                                             std::function<void()> ring_bell) {
  switch (setting.kind) {
    case SoundSetting::Kind::kOff:
      return std::make_unique<SilentSound>();
    case SoundSetting::Kind::kLog:
      return MakeFileToneLog(setting.log_path);
    case SoundSetting::Kind::kBell:
      return std::make_unique<BellSound>(std::move(ring_bell));
    case SoundSetting::Kind::kAuto:
      break;
  }
  // FindSpeaker takes ring_bell by const reference, so it is still intact for the fallback.
  if (auto speaker = FindSpeaker(ring_bell)) return speaker;
  return std::make_unique<BellSound>(std::move(ring_bell));
}

void SilenceSpeakerFromSignal() {
  const int fd = g_speaker_fd;
  if (fd < 0) return;
  if (g_speaker_is_console) {
    ioctl(fd, KIOCSOUND, 0UL);
  } else {
    WriteToneEvent(fd, 0);
  }
}
