#pragma once
// What a run left, under the names a scenario folder's expected/ gives it (README): every
// file of the shop folder, "files", "end", "screen", "PRINTER", "COM1" and "COM2". The
// scenario runner compares them with a folder's expected files; a random day's run is
// compared through them with the replay of the folder it was saved as.

#include <cstddef>
#include <string>

#include "common/platform/text_screen.h"
#include "tests/reliability/run_outcome.h"
#include "tests/scenarios/scenario_folder.h"

struct RunLeft {
  RunOutcome outcome;
  std::size_t keys_left = 0;  // keys of the script the run did not read
  TextScreen screen;          // the last screen
  FileSet shop_files;         // every file of the shop folder after the run
  FileSet devices;            // the bytes sent to each device, by its name (LPT1, COM1, COM2)
};

// shop_folder: the folder's path, which a stop's reason names; it reads <shop>.
FileSet RunResults(const RunLeft& run, const std::string& shop_folder);
