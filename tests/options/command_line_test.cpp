/*
 * Checks argument parsing and the usage text by tables. ParseCommandLine turns each argument list
 * into an action, the shop folders and an error, and the three are compared with the row;
 * ProgramUsage is then searched for phrases that the named program must or must not mention. One
 * of the two programs has the device check: the parser learns this from a flag, the usage text
 * from the program's name, so a change to that option touches both tables.
 */
#include "common/start/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/start/program_usage.h"

namespace {

TEST(CommandLine, EachOptionAndWhatIsWrong) {
  using A = CommandAction;
  // Rows with the same arguments and another flag show what the flag governs: --check-devices
  // alone is kCheckDevices with true and an unknown option with false. -C takes its folder joined
  // or as the next argument; with neither it is a usage error.
  const struct {
    std::vector<std::string> arguments;
    bool virmo;
    CommandAction action;
    // Kept in the order given and not joined: -C /srv -C shop stays two entries.
    std::vector<std::string> folders;
    const char* error;
  } cases[] = {
      {{}, true, A::kRun, {}, ""},
      {{"--help"}, true, A::kHelp, {}, ""},
      {{"-h"}, false, A::kHelp, {}, ""},
      {{"--version"}, false, A::kVersion, {}, ""},
      {{"-C", "/srv/shop"}, true, A::kRun, {"/srv/shop"}, ""},
      {{"-C/srv/shop"}, false, A::kRun, {"/srv/shop"}, ""},
      {{"-C", "/srv", "-C", "shop"}, true, A::kRun, {"/srv", "shop"}, ""},
      {{"-C", "--check-devices"}, true, A::kRun, {"--check-devices"}, ""},  // a folder of that name
      {{"-C", "/srv/shop", "--check-devices"}, true, A::kCheckDevices, {"/srv/shop"}, ""},
      {{"--check-devices"}, true, A::kCheckDevices, {}, ""},
      {{"--check-devices"}, false, A::kUsageError, {}, "unknown option '--check-devices'"},
      {{"-C"}, true, A::kUsageError, {}, "-C needs a folder"},
      {{"--bogus"}, true, A::kUsageError, {}, "unknown option '--bogus'"},
      {{"-x"}, false, A::kUsageError, {}, "unknown option '-x'"},
      {{"shop"}, true, A::kUsageError, {}, "unexpected argument 'shop'"},
      {{"--", "shop"}, true, A::kUsageError, {}, "unexpected argument 'shop'"},
      {{"--"}, true, A::kRun, {}, ""},
      {{""}, true, A::kUsageError, {}, "unexpected argument ''"},
      // Shown back without its control characters.
      {{"--\x1b[2J"}, true, A::kUsageError, {}, "unknown option '--?[2J'"},
  };
  for (const auto& c : cases) {
    // Brackets keep the borders of the arguments visible: a lone empty argument prints as [].
    std::string label;
    for (const std::string& a : c.arguments) label += "[" + a + "]";
    const CommandLine line = ParseCommandLine(c.arguments, c.virmo);
    EXPECT_EQ(line.action, c.action) << label;
    EXPECT_EQ(line.shop_folders, c.folders) << label;
    EXPECT_EQ(line.error, c.error) << label;
  }
}

TEST(CommandLine, UsageNamesTheOptionsAndTheSettings) {
  const struct {
    const char* program;
    std::vector<std::string> named;
    std::vector<std::string> not_named;
  } cases[] = {
      {"virmo",
       {"Usage: virmo ", "-C DIR", "--check-devices", "--help", "--version", "VIRMO_LPT1", "tcp:HOST:PORT",
        "VIRMO_COM1", "VIRMO_COM2", "\"printer\"", "VIRMO_SOUND", "VIRMO_LOOPS_PER_MS"},
       {}},
      {"virmoo",
       {"Usage: virmoo ", "-C DIR", "--help", "--version", "VIRMO_LPT1", "VIRMO_SOUND", "VIRMO_LOOPS_PER_MS"},
       {"--check-devices", "VIRMO_COM1"}},
  };
  for (const auto& c : cases) {
    const std::string usage = ProgramUsage(c.program);
    for (const std::string& text : c.named) EXPECT_NE(usage.find(text), std::string::npos) << c.program << ": " << text;
    for (const std::string& text : c.not_named) EXPECT_EQ(usage.find(text), std::string::npos) << c.program << ": " << text;
    std::size_t start = 0;
    // end - start leaves the newline out, so a line of exactly 80 bytes passes.
    for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, 80u) << c.program << ": a line wider than a terminal";
  }
}

}  // namespace
