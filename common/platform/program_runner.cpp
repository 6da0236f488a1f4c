/*
 * Runs a program body with a terminal backend installed around it, and turns the way the body ends
 * into an exit code and at most one message on stderr.
 */
#include "common/platform/program_runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/platform/terminal_platform.h"

int RunProgram(const char* program_name, const std::function<void()>& body) {
  TerminalOptions options;
  options.sound = ParseSoundSetting(std::getenv("VIRMO_SOUND"));
  std::unique_ptr<TerminalPlatform> terminal;
  try {
    terminal = std::make_unique<TerminalPlatform>(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: cannot start: %s\n", program_name, error.what());
    return 1;
  }
  InstallPlatform(terminal.get());
  int code = 0;
  std::string message;
  try {
    body();
  } catch (const ProgramExit& exit) {
    code = exit.code;
    message = exit.reason;
  } catch (const std::exception& error) {
    message = std::string("stopped by an error: ") + error.what();
    code = 1;
  } catch (...) {
    message = "stopped by an error: unknown error";
    code = 1;
  }
  // Restored before the message is printed, which would otherwise land on the program's screen.
  terminal->Restore();
  // Uninstalled before the backend is destroyed, so that neither Sys nor the bell handler keeps a
  // dangling pointer.
  InstallPlatform(nullptr);
  terminal.reset();
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", program_name, message.c_str());
  return code;
}
