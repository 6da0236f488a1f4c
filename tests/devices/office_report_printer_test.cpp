// The office program with a FIFO for the printer: a printer that stops taking the report
// or goes away before it ends the printing is given up with a notice, and the run goes on
// to its ledgers and the finish screen.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "office/result_reports.h"
#include "tests/devices/device_run_fixture.h"

namespace {
using namespace std::chrono_literals;

constexpr DeviceTimeouts kTimeouts{500ms, 500ms};
const std::string kProbeAndTest = "X\r\n-------------------------------\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
// Title, file check and printer test; N to renaming, Y to printing; then, with the paper
// prompt waiting, the Enter that starts the report, the two result screens and the finish.
const std::string kUpToPaperPrompt = "xxxny";
const std::string kReportAndAfter = "ok<ret>xxx";
const char* const kLedgers[] = {"DAYBYDAY.EVC", "SPERSON.EVC", "SOLD.EVC"};

enum class Fault { kNone, kStopsReading, kDisappears };

struct ReportCase {
  const char* name;
  Fault fault;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }


class OfficeReportPrinterTest : public DeviceRunTest, public ::testing::WithParamInterface<ReportCase> {
 protected:
  void SetUp() override {
    DeviceRunTest::SetUp();
    sys().SetNow({1994, 1, 5, 9, 30, 0, 0});
    devices().SetTimeouts(kTimeouts);
    WriteShop("SERIAL0");
    WriteFile("RESULT.EVC", kCounterDayJournal);
  }
  int Count(const std::string& event) {
    const auto& events = sys().SoundEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

TEST_P(OfficeReportPrinterTest, PrinterFailingAtTheReportEndsOnlyThePrinting) {
  const ReportCase& c = GetParam();
  // The run with a printer that works throughout, on a plain file, gives the ledgers and
  // the paper to compare with.
  WriteFile("paper.txt", "");
  devices().Route("LPT1", (dir() / "paper.txt").string());
  Type(kUpToPaperPrompt + kReportAndAfter);
  ASSERT_TRUE(RunOffice().exited);
  const std::string paper = ReadFile("paper.txt");
  ASSERT_EQ(paper, kProbeAndTest + office::FormatPrintedReport());
  std::map<std::string, std::string> ledgers;
  for (const char* name : kLedgers) {
    ledgers[name] = ReadFile(name);
    std::filesystem::remove(dir() / name);
  }
  std::filesystem::remove(dir() / "FOLDED.EVC");  // the same journal again, as a first run
  ResetPrograms();
  sys().ClearSoundEvents();

  FifoPrinter printer(dir() / "lpt1");
  devices().Route("LPT1", printer.path());
  Type(kUpToPaperPrompt);
  devices().Then(
      [&] {
        if (c.fault == Fault::kStopsReading) printer.StopReading();
        if (c.fault == Fault::kDisappears) printer.Disappear();
      },
      // A printer given up mid-report: its notice waits for a key before the results.
      c.fault == Fault::kNone ? kReportAndAfter : "ok<ret>x" + kReportAndAfter.substr(7));
  const auto start = std::chrono::steady_clock::now();
  const RunEnd end = RunOffice();
  const auto took = std::chrono::steady_clock::now() - start;

  ASSERT_TRUE(end.exited) << "script ran out: " << end.script_ran_out;
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(Count("tone 1300 700"), 1) << "the finish tune";
  for (const char* name : kLedgers) EXPECT_EQ(ReadFile(name), ledgers[name]) << name;
  EXPECT_FALSE(FileExists("SOLD"));
  EXPECT_EQ(printer.Received(), c.fault == Fault::kNone ? paper : kProbeAndTest);
  const auto& sounds = sys().SoundEvents();
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const std::string& e) { return e.rfind("tone 293 ", 0) == 0; }),
            c.fault == Fault::kNone ? 0 : 1)
      << "the notice's attention tone";
  if (c.fault == Fault::kStopsReading) {
    EXPECT_EQ(printer.ReceivedAfterStop(), "");
    EXPECT_GE(took, kTimeouts.write);
  }
  EXPECT_LT(took, kTimeouts.write + 1500ms);
}

INSTANTIATE_TEST_SUITE_P(Faults, OfficeReportPrinterTest,
                         ::testing::Values(ReportCase{"working", Fault::kNone},
                                           ReportCase{"stops_reading", Fault::kStopsReading},
                                           ReportCase{"disappears", Fault::kDisappears}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
