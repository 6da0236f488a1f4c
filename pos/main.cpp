// virmo, the point-of-sale program: one shop day at the counter.
#include "platform/program_runner.h"
#include "startup.h"

int main() { return RunProgram("virmo", pos::RunPointOfSale); }
