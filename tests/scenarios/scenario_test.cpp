// Whole runs of either program kept as folders (tests/scenarios/README.md): each folder's
// shop goes into a fresh directory, its keys are typed on the scripted backend, and every
// file of its expected/ must come out byte for byte. VIRMO_SCENARIO_UPDATE=1 writes the
// expected files from the run instead, for a person who has checked what changed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tests/scenarios/first_difference.h"
#include "tests/scenarios/scenario_folder.h"
#include "tests/scenarios/scenario_runner.h"

namespace {

const std::filesystem::path kRoot = VIRMO_SCENARIO_ROOT;

bool Updating() {
  const char* update = std::getenv("VIRMO_SCENARIO_UPDATE");
  return update && *update && std::string(update) != "0";
}

class Scenario : public ScenarioRunner, public ::testing::WithParamInterface<std::string> {};

TEST_P(Scenario, LeavesTheExpectedFiles) {
  const ScenarioFolder s = ReadScenario(kRoot / GetParam());
  const FileSet results = RunScenario(s);
  if (Updating()) {
    // Always the end, the folder's names, the journal and the printer; other files once a
    // person put them there. One the run did not leave goes, as the run has none.
    std::set<std::string> names = {"end", "files", "RESULT.EVC", "PRINTER"};
    for (const auto& entry : s.expected) names.insert(entry.first);
    FileSet written;
    for (const std::string& name : names) {
      const auto it = results.find(name);
      if (it != results.end()) written[name] = it->second;
      else std::filesystem::remove(s.path / "expected" / name);
    }
    WriteFiles(s.path / "expected", written);
    std::cout << "wrote " << written.size() << " files of " << (s.path / "expected").string() << "\n";
    return;
  }
  ASSERT_FALSE(s.expected.empty()) << s.path.string() << " has no expected/ files";
  for (const auto& [name, bytes] : s.expected) {
    const auto it = results.find(name);
    if (it == results.end()) {
      ADD_FAILURE() << name << " was not left by the run";
      continue;
    }
    if (it->second != bytes) ADD_FAILURE() << FirstDifference(name, bytes, it->second);
  }
}

INSTANTIATE_TEST_SUITE_P(Days, Scenario, ::testing::ValuesIn(ScenarioNames(kRoot)),
                         [](const auto& info) { return info.param; });

}  // namespace
