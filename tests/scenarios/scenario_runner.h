#pragma once
// ScenarioRunner: one scenario folder run on the scripted backend: its shop written into
// the test's fresh directory, its clock set, its keys typed, its program run to the end.

#include "tests/reliability/reliability_fixture.h"
#include "tests/scenarios/scenario_folder.h"

class ScenarioRunner : public ReliabilityTest {
 protected:
  // What the run left, named as in run_results.h.
  FileSet RunScenario(const ScenarioFolder& s);
};
