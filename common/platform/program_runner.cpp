#include "platform/program_runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/terminal_platform.h"

int RunProgram(const std::function<void()>& body) {
  TerminalOptions options;
  options.sound = ParseSoundSetting(std::getenv("VIRMO_SOUND"));
  std::unique_ptr<TerminalPlatform> terminal;
  try {
    terminal = std::make_unique<TerminalPlatform>(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot start: %s\n", error.what());
    return 1;
  }
  InstallPlatform(terminal.get());
  int code = 0;
  std::string failure;
  try {
    body();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (const std::exception& error) {
    failure = error.what();
    code = 1;
  } catch (...) {
    failure = "unknown error";
    code = 1;
  }
  terminal->Restore();
  InstallPlatform(nullptr);
  terminal.reset();
  if (code == 1 && !failure.empty()) std::fprintf(stderr, "stopped by an error: %s\n", failure.c_str());
  return code;
}
