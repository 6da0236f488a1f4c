/*
 * Plays one scenario folder: the shop files are written before the program starts, and the screen,
 * files and device bytes are gathered once it has ended.
 */
#include "tests/scenarios/scenario_runner.h"

#include "office/office_run.h"
#include "pos/startup.h"
#include "tests/scenarios/run_results.h"

FileSet ScenarioRunner::RunScenario(const ScenarioFolder& s) {
  WriteFiles(dir(), s.shop);
  // A fixed time, so a folder without a clock never depends on today's date.
  const DateTime start = s.clock.value_or(DateTime{1994, 1, 5, 9, 7, 0, 0});
  RunLeft left;
  left.outcome = Run(start, s.keys, s.office ? office::RunOffice : pos::RunPointOfSale);
  left.keys_left = sys().KeysLeft();
  left.screen = Screen();
  left.shop_files = DirectoryFiles();
  for (const char* device : {"LPT1", "COM1", "COM2"}) left.devices[device] = sys().DeviceOutput(device);
  return RunResults(left, dir().string());
}
