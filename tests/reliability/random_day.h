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

struct RandomDayResult {
  int runs = 0;
  bool closed = false;  // the last run ended with DAYEND
  long entries = 0;  // total lines written
  std::vector<std::string> faults;
  // The run with the fault (or the last run): its keys and the shop files before it.
  std::string run_keys;
  std::map<std::string, std::string> files_before_run;
};

RandomDayResult PlayRandomDay(std::uint64_t seed);

// One counter run on the current folder with the backend given (keys already typed or
// fed by it, its clock set), then the checks. Each run starts the program afresh.
struct CounterRunResult {
  bool closed_day = false;  // ended by DAYEND with exit code 0
  long entries = 0;
  std::vector<std::string> faults;
};
CounterRunResult RunCounterAndCheck(Platform& backend);

// Writes a failing run as a scenario folder <root>/<name>/ (shop, keys, clock).
void SaveAsScenario(const std::string& root, const std::string& name, const RandomDayResult& day);
