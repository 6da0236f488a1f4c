/*
 * Gives each test a scripted platform and a fresh temporary directory as its current directory,
 * then undoes both. File helpers resolve names against that directory, not the current one, so
 * they still work if a test changes directory.
 */
#include "tests/support/scripted_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/kit/screen_kit.h"

void ScriptedTest::SetUp() {
  InstallPlatform(&sys_);
  CalibratePauses();  // loop count 0: the shortest band
  old_cwd_ = std::filesystem::current_path();
  std::string templ = (std::filesystem::temp_directory_path() / "virmo-test-XXXXXX").string();
  // mkdtemp replaces the X's inside templ itself, so templ holds the real path afterwards.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = templ;
  std::filesystem::current_path(dir_);
}

void ScriptedTest::TearDown() {
  // Leave the directory before it is removed.
  std::filesystem::current_path(old_cwd_);
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing out of TearDown.
  std::filesystem::remove_all(dir_, ec);
  InstallPlatform(nullptr);
}

std::string ScriptedTest::ScreenText(int column, int row, int length) const {
  return Screen().TextAt(column, row, length);
}

std::string ScriptedTest::ScreenRow(int row) const { return Screen().RowText(row); }

std::uint8_t ScriptedTest::Attr(int column, int row) const { return Screen().At(column, row).attr; }

void ScriptedTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary);
  out << bytes;
}

std::string ScriptedTest::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ScriptedTest::FileExists(const std::string& name) const {
  return std::filesystem::exists(dir_ / name);
}
