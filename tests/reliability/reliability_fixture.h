#pragma once
// ReliabilityTest: a scripted screen in a fresh directory, both programs' state put back
// to its start before every run, and whole runs of either program that report how they
// ended instead of throwing.

#include <map>
#include <string>

#include "support/scripted_fixture.h"

struct RunOutcome {
  bool exited = false;          // ProgramExit
  int exit_code = -1;
  bool script_ran_out = false;  // waited for a key the script does not have
  std::string error;            // the message main() would report for an error
};

class ReliabilityTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  RunOutcome RunPos(const std::string& keys);
  RunOutcome RunOffice(const std::string& keys);
  // Every file of the directory with its bytes.
  std::map<std::string, std::string> Files() const;
  void RemoveAllFiles() const;
};
