#pragma once
// One random counter day in the current folder: the reliability tests' shop, then runs of
// the counter fed by RandomDayFeeder from one seed (restarts are new runs on the same
// folder) until one closes the day with DAYEND. After each run the counter checks of
// counter_day_check.h; the first run with a fault ends the day.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/platform/platform.h"
#include "common/platform/text_screen.h"
#include "tests/reliability/run_outcome.h"

using NamedBytes = std::map<std::string, std::string>;  // file or device name -> bytes

struct RandomDayResult {
  int runs = 0;
  bool closed = false;  // the last run ended with DAYEND
  long entries = 0;  // total lines written
  std::vector<std::string> faults;
  // The run with the fault (or the last run): its keys (each piece the run was given
  // after <asked>) and the shop files before it,
  std::string run_keys;
  NamedBytes files_before_run;
  // and what it left: how it ended, the keys it did not read, its last screen, every
  // file of the folder, the bytes sent to each device.
  RunOutcome outcome;
  std::size_t keys_left = 0;
  TextScreen screen;
  NamedBytes files_after_run;
  NamedBytes devices;
};

// A day has at most this many runs; all but the last end by a restart.
inline constexpr int kRandomDayMostRuns = 4;

// up_to_run: the day is left after that run, which is then the one the result tells of.
RandomDayResult PlayRandomDay(std::uint64_t seed, int up_to_run = kRandomDayMostRuns);

// One counter run on the current folder with the backend given (keys already typed or
// fed by it, its clock set), then the checks. Each run starts the program afresh.
struct CounterRunResult {
  bool closed_day = false;  // ended by DAYEND with exit code 0
  long entries = 0;
  std::vector<std::string> faults;
  RunOutcome outcome;
  TextScreen screen;  // as the run left it
};
CounterRunResult RunCounterAndCheck(Platform& backend);

// Writes a failing run as a scenario folder <root>/<name>/ (shop, keys, clock), the keys
// a line for each piece the run was given.
void SaveAsScenario(const std::string& root, const std::string& name, const RandomDayResult& day);
