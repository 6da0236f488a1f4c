#pragma once
// ReliabilityTest: a scripted screen in a fresh directory, both programs' state put back
// to its start before every run, and whole runs of either program that report how they
// ended instead of throwing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/run_outcome.h"
#include "tests/support/scripted_fixture.h"
#include "tests/support/tone_watch.h"

class ReliabilityTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each run starts on a fresh screen; the screen at every tone is kept in the watch.
  RunOutcome RunPos(const std::string& keys);
  RunOutcome RunOffice(const std::string& keys);
  // True when some tone of the last run sounded while the screen showed the text.
  bool ShownAtTone(const std::string& text) const;
  // Every file of the directory with its bytes.
  std::map<std::string, std::string> DirectoryFiles() const;
  void RemoveAllFiles() const;
  // Either program from the clock given: the runs above at their own times.
  RunOutcome Run(const DateTime& now, const std::string& keys, void (*program)());
  // The backend the runs use under their tone watch; nullptr: the scripted one.
  void SetRunBackend(Platform* backend) { backend_ = backend; }

 private:
  std::shared_ptr<ToneWatch> watch_;
  Platform* backend_ = nullptr;
};
