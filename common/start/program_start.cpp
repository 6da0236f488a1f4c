/*
 * Carries a program from its raw arguments to its exit code: parse, answer or reject, change
 * folder, then run. Everything that only prints returns before the first chdir.
 */
#include "common/start/program_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/program_runner.h"
#include "common/start/command_line.h"
#include "common/start/program_usage.h"
#include "common/start/program_version.h"

int StartProgram(const ProgramStart& program, int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The device option is accepted only if a check function was supplied, so the call at the end
  // never meets an empty function.
  const CommandLine line = ParseCommandLine(arguments, static_cast<bool>(program.check_devices));
  const std::string usage = ProgramUsage(program.name);
  switch (line.action) {
    case CommandAction::kUsageError:
      std::fprintf(stderr, "%s: %s\n%s", program.name, line.error.c_str(), usage.c_str());
      return 2;
    case CommandAction::kHelp:
      std::fputs(usage.c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::printf("%s %s\n", program.name, kProjectVersion);
      return 0;
    case CommandAction::kRun:
    case CommandAction::kCheckDevices:
      break;
  }
  // Relative folders add up: -C a -C b ends in a/b, while an absolute one starts afresh.
  for (const std::string& folder : line.shop_folders) {
    if (chdir(folder.c_str()) != 0) {
      std::fprintf(stderr, "%s: cannot change to the shop folder %s: %s\n", program.name,
                   ShownArgument(folder).c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  if (line.action == CommandAction::kCheckDevices) return program.check_devices();
  return RunProgram(program.name, program.body);
}
