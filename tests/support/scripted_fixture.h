#pragma once
// A test fixture that installs a fresh scripted backend and screen for every test, runs
// in a fresh temporary directory (the programs use the current directory), and offers
// short helpers to read the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/platform/platform.h"
#include "common/platform/scripted_platform.h"

class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptedPlatform& sys() { return sys_; }
  void Type(std::string_view keys) { sys_.Type(keys); }
  // Characters of the screen at (column, row), length cells.
  std::string ScreenText(int column, int row, int length) const;
  std::string ScreenRow(int row) const;
  std::uint8_t Attr(int column, int row) const;
  // Writes a file into the test's directory, bytes as given.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  const std::filesystem::path& dir() const { return dir_; }
  // A stop's reason about a file of the test's directory: "<file> in <dir>: <what>".
  std::string ReasonAbout(const std::string& file, const std::string& what) const {
    return file + " in " + dir_.string() + ": " + what;
  }

 private:
  ScriptedPlatform sys_;
  std::filesystem::path dir_;
  std::filesystem::path old_cwd_;
};
