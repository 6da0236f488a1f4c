/*
 * Reads the arguments from left to right into a CommandLine and stops at the first error, help or
 * version request. Folders and the device check are collected on the way, so a later bad argument
 * still overrules them.
 */
#include "common/start/command_line.h"

std::string ShownArgument(const std::string& text) {
  std::string shown;
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  for (const char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return "'" + shown + "'";
}

namespace {

CommandLine UsageError(std::string error) {
  CommandLine line;
  line.action = CommandAction::kUsageError;
  line.error = std::move(error);
  return line;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool check_devices_option) {
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.empty() || argument[0] != '-')
      return UsageError("unexpected argument " + ShownArgument(argument));
    if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      return CommandLine{CommandAction::kHelp, {}, {}};
    } else if (argument == "--version") {
      return CommandLine{CommandAction::kVersion, {}, {}};
    } else if (argument == "-C") {
      if (i + 1 == arguments.size()) return UsageError("-C needs a folder");
      // Takes the next argument unchecked, so a folder name may begin with a dash.
      line.shop_folders.push_back(arguments[++i]);
    } else if (argument.rfind("-C", 0) == 0 && argument.rfind("--", 0) != 0) {
      line.shop_folders.push_back(argument.substr(2));
    } else if (check_devices_option && argument == "--check-devices") {
      line.action = CommandAction::kCheckDevices;
    } else {
      return UsageError("unknown option " + ShownArgument(argument));
    }
  }
  return line;
}
