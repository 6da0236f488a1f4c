// virmoo, the office program: the journal folded into the shop's books.
#include "common/platform/program_runner.h"
#include "common/start/program_start.h"
#include "office/office_run.h"
#include "office/office_state.h"

int main(int argc, char** argv) {
  return StartProgram({"virmoo",
                       [] {
                         // The printer goes back while its backend is still there, on
                         // every way out.
                         struct PrinterRelease {
                           ~PrinterRelease() { office::PrinterFile.reset(); }
                         } release;
                         office::RunOffice();
                       }},
                      argc, argv);
}
