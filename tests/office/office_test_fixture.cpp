/*
 * Puts the office program into a known state around each test, builds its input files and runs it.
 * The program's values outlive a test object, so they are reset both before and after each test.
 */
#include "tests/office/office_test_fixture.h"

#include "common/kit/shared_state.h"
#include "common/platform/platform.h"
#include "office/office_run.h"
#include "office/stock_ledger.h"
#include "tests/office/journal_lines.h"

namespace {
const char* const kNames[5] = {"ANNA", "BERT", "CARL", "DORA", "EMIL"};
}

void OfficeTest::SetUp() {
  ScriptedTest::SetUp();
  office::ResetOfficeState();
  ResetSharedState();  // the tax rate
  sys().SetNow({1994, 1, 5, 9, 5, 0, 0});
}

void OfficeTest::TearDown() {
  office::ResetOfficeState();
  ResetSharedState();
  ScriptedTest::TearDown();
}

std::string OfficeTest::Lines(const std::vector<std::string>& lines) { return JoinLines(lines); }

void OfficeTest::WriteShopData(const std::string& keys, const std::string& tax) {
  std::vector<std::string> lines;
  // Key and name are joined without a gap, so 'A' gives "AANNA"; keys needs at least five
  // characters.
  for (int k = 0; k < 5; ++k) lines.push_back(std::string(1, keys[k]) + kNames[k]);
  lines.push_back("SERIAL0");
  lines.push_back("$ 2 " + tax);
  for (int i = 0; i < 18; ++i) lines.push_back("");
  WriteFile("SHOPDATA.EVC", Lines(lines));
}

std::string OfficeTest::PriceLine(const std::string& code, const std::string& wholesale,
                                  const std::string& sales, int trailing) {
  std::string description = "Article " + code;
  // Pads or cuts to 29 characters, so after a six-character code the wholesale price starts at
  // offset 36.
  description.resize(29, ' ');
  return code + description + " " + wholesale + " " + sales + " " + std::to_string(trailing);
}

void OfficeTest::UseSalesPersons(const std::string& keys) {
  for (int k = 0; k < 5; ++k) office::SalesPersons[k] = {keys[k], kNames[k]};
}

int OfficeTest::RunOfficeProgram() {
  // Keeps an earlier run's reason from showing up after this one.
  last_stop_reason_.clear();
  try {
    office::RunOffice();
  } catch (const ProgramExit& exit) {
    last_stop_reason_ = exit.reason;
    return exit.code;
  }
}
