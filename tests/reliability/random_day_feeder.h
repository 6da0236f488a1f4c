#pragma once
// A backend for one run of the counter that makes up its keys as the run goes: a small
// grammar of plausible entries (sales with codes of the price list and wrong ones, Y/N,
// quantities, tender short, exact or over; returns, petty cash, new articles, the drawer)
// with stray keys between them, drawn from a seeded generator, so a seed replays the run.
// It gives the next keys only when the script has run out, after a look at the screen for
// the prompt that reads them (counter_prompt.h): the next entry at the prompt between
// sales or at the sales-person key, a payment while a sale is paid, F at an item code,
// a key that leaves any other field. It reads the sale's total from the counter's state
// to pay it. The run ends at DAYEND, or by the keys running out between sales (a
// restart), or after a bound on the entries.

#include <cstdint>
#include <random>
#include <string>

#include "common/platform/scripted_platform.h"
#include "tests/support/forwarding_platform.h"

class RandomDayFeeder : public ForwardingPlatform {
 public:
  // A run of at most max_entries entries; close_day: it ends with DAYEND, not a restart.
  RandomDayFeeder(ScriptedPlatform& inner, std::mt19937_64& random, int max_entries, bool close_day);
  int ReadKey() override;
  bool KeyWaiting() override;
  bool WaitForKey(unsigned ms) override;

  // Everything typed so far, in the key notation, each piece after <asked>.
  const std::string& Typed() const { return typed_; }
  bool TypedDayEnd() const { return typed_day_end_; }

 private:
  enum class Stage { kTitle, kEntries, kDone };
  void Feed();
  void Type(const std::string& keys);
  std::string NextEntry();
  std::string Sale();
  std::string Payment();
  std::string Noise();
  std::string StrayKey();
  std::string Quantity();
  std::string Amount(long cents);
  std::string Word();
  int Pick(int n);
  bool Chance(int percent);

  ScriptedPlatform& scripted_;
  std::mt19937_64& random_;
  int entries_left_;
  int feeds_left_;
  bool close_day_;
  Stage stage_ = Stage::kTitle;
  std::string typed_;
  bool typed_day_end_ = false;
};
