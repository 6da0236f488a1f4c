// virmoo, the office program: the journal folded into the shop's books.
#include "common/platform/program_runner.h"
#include "office/office_run.h"
#include "office/office_state.h"

int main() {
  return RunProgram("virmoo", [] {
    // The printer goes back while its backend is still there, on every way out.
    struct PrinterRelease {
      ~PrinterRelease() { office::PrinterFile.reset(); }
    } release;
    office::RunOffice();
  });
}
