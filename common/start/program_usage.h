#pragma once
// The --help texts of virmo and virmoo: the options and the environment settings.

#include <string>
#include <string_view>

// "virmo" or "virmoo".
std::string ProgramUsage(std::string_view program);
