#pragma once
// Where the speaker's tones and the bell go. The backends pick one from VIRMO_SOUND:
// auto (PC speaker where writable, else the terminal bell), bell, off, or log:PATH.
// ToneLog writes one line per tone when it stops, "tone HZ MS" with MS the pause time
// that passed while it sounded, and "bell" for each bell character.

#include <functional>
#include <memory>
#include <string>

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void ToneOn(unsigned hz) = 0;
  virtual void ToneOff() = 0;
  virtual void Bell() = 0;
  // Pause time passing; the log counts it towards the tone that sounds.
  virtual void Paused(unsigned /*ms*/) {}
};

class SilentSound : public SoundOutput {
 public:
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void Bell() override {}
};

class ToneLog : public SoundOutput {
 public:
  explicit ToneLog(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}
  void ToneOn(unsigned hz) override;
  void ToneOff() override;
  void Bell() override { sink_("bell"); }
  void Paused(unsigned ms) override {
    if (sounding_) elapsed_ += ms;
  }

 private:
  std::function<void(const std::string&)> sink_;
  bool sounding_ = false;
  unsigned hz_ = 0;
  unsigned long elapsed_ = 0;
};

// A ToneLog that appends its lines to a file (VIRMO_SOUND=log:PATH).
std::unique_ptr<SoundOutput> MakeFileToneLog(const std::string& path);
