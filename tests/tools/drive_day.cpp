// drive_day RUN: one scripted run of the shared shop day (reliability/shop_day.h) in the
// current directory, on the scripted backend, as the crash scripts kill it at each of its
// file changes. Exit status 0 when the run ended as its script intends, 1 when it did not
// (the reason on stderr), 2 for a usage error.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>

#include "common/kit/screen_kit.h"
#include "common/platform/scripted_platform.h"
#include "office/office_run.h"
#include "office/office_state.h"
#include "pos/startup.h"
#include "tests/reliability/shop_day.h"

namespace {

struct DrivenRun {
  const char* name;
  const char* keys;          // nullptr: only the shop files are written
  bool office;               // virmoo rather than virmo
  std::size_t keys_left;     // a run that reaches the finish screen leaves its last key unread
};

// A key script that does not fit the screens the run shows (an undo screen where none
// comes) leaves a different count of keys, so the count is checked too.
const DrivenRun kRuns[] = {
    {"ShopFiles", nullptr, false, 0},
    {"PointOfSaleDay", shop_day::kPosDayKeys, false, 0},
    {"OfficeRun", shop_day::kOfficeRunKeys, true, 1},
    {"OfficeRunRenaming", shop_day::kOfficeRunRenamingKeys, true, 1},
    {"OfficeRunAfterUndo", shop_day::kOfficeRunAfterUndoKeys, true, 1},
    {"OfficeRunRenamingAfterUndo", shop_day::kOfficeRunRenamingAfterUndoKeys, true, 1},
    {"OfficeRunDeclined", shop_day::kOfficeRunDeclinedKeys, true, 0},
};

const DrivenRun* Find(const char* name) {
  for (const DrivenRun& run : kRuns)
    if (std::strcmp(run.name, name) == 0) return &run;
  return nullptr;
}

int Usage() {
  std::fprintf(stderr, "usage: drive_day RUN, where RUN is one of:");
  for (const DrivenRun& run : kRuns) std::fprintf(stderr, " %s", run.name);
  std::fprintf(stderr, "\n");
  return 2;
}

// The run's exit code, or -1 when it did not end through ProgramExit.
int Drive(const DrivenRun& run, ScriptedPlatform& sys) {
  sys.SetNow(run.office ? shop_day::kOfficeRun : shop_day::kDayStart);
  sys.Type(run.keys);
  try {
    run.office ? office::RunOffice() : pos::RunPointOfSale();
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const ScriptExhausted&) {
    std::fprintf(stderr, "%s: the run waited for a key the script does not have\n", run.name);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", run.name, e.what());
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Usage();
  const DrivenRun* run = Find(argv[1]);
  if (!run) return Usage();
  if (!run->keys) {
    shop_day::WriteShopFiles();
    return 0;
  }
  ScriptedPlatform sys;
  InstallPlatform(&sys);
  CalibratePauses();
  const int code = Drive(*run, sys);
  office::PrinterFile.reset();  // the office's printer goes back while its backend is there
  const std::size_t left = sys.KeysLeft();
  InstallPlatform(nullptr);
  if (code != 0) {
    std::fprintf(stderr, "%s: ended with %d, not 0\n", run->name, code);
    return 1;
  }
  if (left != run->keys_left) {
    std::fprintf(stderr, "%s: %zu keys left unread, not %zu\n", run->name, left, run->keys_left);
    return 1;
  }
  return 0;
}
