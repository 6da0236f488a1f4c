#pragma once
// The options of both programs, read before the terminal or any file is touched:
// --help, --version, -C DIR (run on the shop in DIR, as git -C and make -C do; given
// more than once, each is taken from the one before), and for virmo --check-devices.
// Without arguments a program runs as it always did.

#include <string>
#include <vector>

enum class CommandAction { kRun, kHelp, kVersion, kCheckDevices, kUsageError };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::vector<std::string> shop_folders;  // the -C folders, in order
  std::string error;                      // for kUsageError: what was wrong
};

// `arguments` without the program name. --check-devices is known only when
// `check_devices_option` is true (virmo).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool check_devices_option);

// An argument as it may be shown back in a message, in quotes: control characters as
// '?', so that a message cannot move the cursor or change the terminal.
std::string ShownArgument(const std::string& text);
