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

#include "common/kit/screen_kit.h"
#include "office/office_run.h"
#include "pos/startup.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/scenarios/first_difference.h"
#include "tests/scenarios/scenario_folder.h"

namespace {

const std::filesystem::path kRoot = VIRMO_SCENARIO_ROOT;

// How the run ended, in a line or two, so that a stop or a key script that does not fit
// the screens fails as a difference like any other. The shop's temporary folder, which a
// stop's reason names, reads <shop>.
std::string EndText(const RunOutcome& out, std::size_t keys_left, const std::string& shop) {
  std::string text;
  if (out.script_ran_out) {
    text = "waited for a key the script does not have\n";
  } else if (!out.error.empty()) {
    text = "error: " + out.error + "\n";
  } else {
    text = "exit " + std::to_string(out.exit_code) + "\n";
    if (!out.reason.empty()) text += "reason: " + out.reason + "\n";
    text += "keys left " + std::to_string(keys_left) + "\n";
  }
  for (std::size_t at; (at = text.find(shop)) != std::string::npos;) text.replace(at, shop.size(), "<shop>");
  return text;
}

// The 25 rows without their trailing blanks, then where the cursor is.
std::string LastScreen() {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    std::string line = Screen().RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  if (!Screen().CursorVisible()) return text + "cursor hidden\n";
  return text + "cursor at column " + std::to_string(Screen().CursorColumn()) + ", row " +
         std::to_string(Screen().CursorRow()) + "\n";
}

// One name a line, so that a file left behind (a temporary file, a run record) shows.
std::string FileNames(const FileSet& files) {
  std::string names;
  for (const auto& entry : files) names += entry.first + "\n";
  return names;
}

bool Updating() {
  const char* update = std::getenv("VIRMO_SCENARIO_UPDATE");
  return update && *update && std::string(update) != "0";
}

class Scenario : public ReliabilityTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // What the run left: the shop's files, the devices' bytes, the end and the last screen.
  FileSet RunScenario(const ScenarioFolder& s) {
    WriteFiles(dir(), s.shop);
    const DateTime start = s.clock.value_or(DateTime{1994, 1, 5, 9, 7, 0, 0});
    const RunOutcome out = Run(start, s.keys, s.office ? office::RunOffice : pos::RunPointOfSale);
    FileSet results = DirectoryFiles();
    results["files"] = FileNames(results);
    results["end"] = EndText(out, sys().KeysLeft(), dir().string());
    results["screen"] = LastScreen();
    results["PRINTER"] = sys().DeviceOutput("LPT1");
    for (const char* port : {"COM1", "COM2"}) results[port] = sys().DeviceOutput(port);
    return results;
  }
};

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
