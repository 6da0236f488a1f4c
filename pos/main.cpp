// virmo, the point-of-sale program: one shop day at the counter.
#include "common/platform/program_runner.h"
#include "pos/startup.h"

int main() { return RunProgram("virmo", RunPointOfSale); }
