#pragma once
// One scenario folder as tests/scenarios/README.md describes it: the shop's files before
// the run, the keys, the clock, the program, and the files the run must leave.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/platform.h"

using FileSet = std::map<std::string, std::string>;  // file name -> bytes

struct ScenarioFolder {
  std::filesystem::path path;
  FileSet shop;                    // shop/
  std::string keys;                // keys, line ends and # lines taken out
  std::optional<DateTime> clock;   // clock: YYYY-MM-DD HH:MM:SS
  bool office = false;             // program holds "virmoo"
  FileSet expected;                // expected/
};

// The names of the folders under root that hold a keys file, sorted.
std::vector<std::string> ScenarioNames(const std::filesystem::path& root);
// Throws std::runtime_error on a clock or program it cannot read.
ScenarioFolder ReadScenario(const std::filesystem::path& folder);
// The files of a folder (not its subfolders); none when it is not there.
FileSet ReadFiles(const std::filesystem::path& folder);
void WriteFiles(const std::filesystem::path& folder, const FileSet& files);
