#pragma once
// OfficeTest: a scripted screen in a fresh directory with the office program's state
// reset, the run date 5 January 1994 at 9:05, and helpers to write the shop's files and
// run the whole program.

#include <string>
#include <vector>

#include "office/office_state.h"
#include "tests/support/scripted_fixture.h"

class OfficeTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Joins lines with CR LF after each (JoinLines of journal_lines.h).
  static std::string Lines(const std::vector<std::string>& lines);
  // Sales persons of keys A B C D E named ANNA BERT CARL DORA EMIL, tax 10 percent; the
  // keys can be given (two persons may share one).
  void WriteShopData(const std::string& keys = "ABCDE", const std::string& tax = "10");
  // A price-list line in the file's columns.
  static std::string PriceLine(const std::string& code, const std::string& wholesale,
                               const std::string& sales, int trailing);
  // Sets the office's sales persons as WriteShopData writes them, without a file.
  static void UseSalesPersons(const std::string& keys = "ABCDE");
  // Runs the whole program; returns its exit code. A stop's reason is kept.
  int RunOfficeProgram();
  const std::string& LastStopReason() const { return last_stop_reason_; }
  void NoPrinter() { sys().DeviceState("LPT1").present = false; }
  std::string PrinterBytes() { return sys().DeviceOutput("LPT1"); }

 private:
  std::string last_stop_reason_;
};
