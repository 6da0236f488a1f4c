/*
 * Failed opens leave their error text in a map under the file's name, and OpenStopReason later
 * turns it into a reason that StopProgram can throw as ProgramExit.
 */
#include "common/data/stop_reason.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "common/platform/platform.h"

namespace {

std::map<std::string, std::string, std::less<>>& OpenErrors() {
  static std::map<std::string, std::string, std::less<>> errors;
  return errors;
}

}  // namespace

std::string ShopFolder() {
  std::error_code error;
  // The error_code form does not throw, so a deleted current directory still yields a message.
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("the current directory") : folder.string();
}

void NoteOpen(std::string_view file, bool opened) {
  // Copied first, because the map work below may change errno.
  const int error = errno;
  if (opened) {
    if (const auto found = OpenErrors().find(file); found != OpenErrors().end()) OpenErrors().erase(found);
    return;
  }
  OpenErrors()[std::string(file)] = std::strerror(error);
}

std::string OpenError(std::string_view file) {
  const auto found = OpenErrors().find(file);
  return found == OpenErrors().end() ? "cannot be opened" : found->second;
}

std::string StopReason(std::string_view file, std::string_view what) {
  if (what.size() > file.size() && what.substr(0, file.size()) == file) {
    const std::string_view rest = what.substr(file.size());
    if (rest.substr(0, 2) == ": ") what = rest.substr(2);
    if (rest.substr(0, 1) == " ") what = rest.substr(1);
  }
  return std::string(file) + " in " + ShopFolder() + ": " + std::string(what);
}

std::string OpenStopReason(std::string_view file) { return StopReason(file, OpenError(file)); }

void StopProgram(std::string reason) { throw ProgramExit(1, std::move(reason)); }
