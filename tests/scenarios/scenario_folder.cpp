/*
 * Loads a scenario folder into a ScenarioFolder and writes sets of files back to disk.
 * ReadScenario takes the shop and expected files as raw bytes, so that later comparisons are
 * exact, while the keys, clock and program go through small parsers first. An absent clock or
 * program keeps the struct's default; a malformed one throws with the path of the file at fault.
 */
#include "tests/scenarios/scenario_folder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The key script may span lines for readability: line ends are no keys (<lf> and <ret>
// are), and a line that begins with # is a comment.
std::string KeyScript(const std::string& text) {
  std::string keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at LF only, so a script saved with CR LF would otherwise type a stray CR
    // after each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '#') continue;
    keys += line;
  }
  return keys;
}

DateTime Clock(const std::string& text, const fs::path& file) {
  DateTime now;
  char rest = 0;
  // The closing " %c" detects leftovers: in "2026-03-14 09:05:00\n" the space swallows the line
  // end and six fields convert, whereas "09:05:00x" converts a seventh and is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d %c", &now.year, &now.month, &now.day, &now.hour, &now.minute,
                  &now.second, &rest) != 6)
    throw std::runtime_error(file.string() + ": not a time of the form 2026-03-14 09:05:00");
  return now;
}

bool IsOffice(std::string text, const fs::path& file) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }),
             text.end());
  if (text != "virmo" && text != "virmoo") throw std::runtime_error(file.string() + ": neither virmo nor virmoo");
  return text == "virmoo";
}

}  // namespace

std::vector<std::string> ScenarioNames(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory() && fs::exists(entry.path() / "keys")) names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order; sorting keeps the list the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

ScenarioFolder ReadScenario(const fs::path& folder) {
  ScenarioFolder s;
  s.path = folder;
  s.shop = ReadFiles(folder / "shop");
  s.keys = KeyScript(ReadBytes(folder / "keys"));
  if (fs::exists(folder / "clock")) s.clock = Clock(ReadBytes(folder / "clock"), folder / "clock");
  if (fs::exists(folder / "program")) s.office = IsOffice(ReadBytes(folder / "program"), folder / "program");
  s.expected = ReadFiles(folder / "expected");
  return s;
}

FileSet ReadFiles(const fs::path& folder) {
  FileSet files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

void WriteFiles(const fs::path& folder, const FileSet& files) {
  fs::create_directories(folder);
  // A file of the same name is overwritten and others stay; the temporary stream closes at the end
  // of each statement.
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}
