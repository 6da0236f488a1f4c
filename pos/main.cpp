// virmo, the point-of-sale program: one shop day at the counter.
#include <iostream>

#include "device_check.h"
#include "program_start.h"
#include "startup.h"

int main(int argc, char** argv) {
  return StartProgram({"virmo", pos::RunPointOfSale, [] { return CheckDevices(std::cout); }}, argc, argv);
}
