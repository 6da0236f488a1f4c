// virmo, the point-of-sale program: one shop day at the counter.
#include "common/platform/program_runner.h"
#include "pos/startup.h"
#include <iostream>
#include "common/start/program_start.h"
#include "pos/device_check.h"

int main(int argc, char** argv) {
  return StartProgram({"virmo", pos::RunPointOfSale, [] { return CheckDevices(std::cout); }}, argc, argv);
}
