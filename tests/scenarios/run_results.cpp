#include "tests/scenarios/run_results.h"

namespace {

// How the run ended, in a line or two, so that a stop or a key script that does not fit
// the screens fails as a difference like any other.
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
std::string LastScreen(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    std::string line = screen.RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  if (!screen.CursorVisible()) return text + "cursor hidden\n";
  return text + "cursor at column " + std::to_string(screen.CursorColumn()) + ", row " +
         std::to_string(screen.CursorRow()) + "\n";
}

// One name a line, so that a file left behind (a temporary file, a run record) shows.
std::string FileNames(const FileSet& files) {
  std::string names;
  for (const auto& entry : files) names += entry.first + "\n";
  return names;
}

std::string DeviceBytes(const FileSet& devices, const std::string& name) {
  const auto it = devices.find(name);
  return it == devices.end() ? std::string() : it->second;
}

}  // namespace

FileSet RunResults(const RunLeft& run, const std::string& shop_folder) {
  FileSet results = run.shop_files;
  results["files"] = FileNames(run.shop_files);
  results["end"] = EndText(run.outcome, run.keys_left, shop_folder);
  results["screen"] = LastScreen(run.screen);
  results["PRINTER"] = DeviceBytes(run.devices, "LPT1");
  for (const char* port : {"COM1", "COM2"}) results[port] = DeviceBytes(run.devices, port);
  return results;
}
