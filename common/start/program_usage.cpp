/*
 * Builds the help texts of both programs from shared blocks, so that common options and settings
 * read the same in each. Each block ends with a line break, which lets the next one follow
 * directly.
 */
#include "common/start/program_usage.h"

namespace {
constexpr const char* kPrinterSetting =
    "  VIRMO_LPT1          the printer: a path, or tcp:HOST:PORT for a printer on the\n"
    "                      network (unset: /dev/usb/lp0 or /dev/lp0; empty: none)\n";
// Kept apart from the printer block because the virmo text puts its serial lines between the two.
constexpr const char* kCommonSettings =
    "  VIRMO_SOUND         auto (default), bell, off or log:PATH\n"
    "  VIRMO_LOOPS_PER_MS  the pause calibration, 0-65535 (default 600)\n";
constexpr const char* kCommonOptions =
    "  -C DIR            run on the shop in DIR instead of the current directory\n"
    "  --help            show this text and end\n"
    "  --version         show the program's name and version and end\n";
}  // namespace

std::string ProgramUsage(std::string_view program) {
  if (program == "virmoo") {
    // The first piece must be a std::string, since two plain character pointers cannot be joined
    // with +.
    return std::string("Usage: virmoo [-C DIR]\n"
                       "       virmoo --help | --version\n"
                       "The office program: folds the shop's sales journal into its ledgers.\n\n"
                       "Options:\n") +
           kCommonOptions + "\nEnvironment:\n" + kPrinterSetting + kCommonSettings;
  }
  // Reached for any name other than virmoo, so an unknown name also gets this text.
  return std::string("Usage: virmo [-C DIR] [--check-devices]\n"
                     "       virmo --help | --version\n"
                     "The point-of-sale program: one shop day at the counter.\n\n"
                     "Options:\n") +
         kCommonOptions +
         "  --check-devices   report the printer and the serial lines and end: 0 when\n"
         "                    every device the shop needs is usable, 1 when not\n"
         "\nEnvironment:\n" +
         kPrinterSetting +
         "  VIRMO_COM1, VIRMO_COM2\n"
         "                      the serial lines (unset: /dev/ttyS0, /dev/ttyS1; empty:\n"
         "                      none); \"printer\": the cash drawer hangs on the printer\n" +
         kCommonSettings;
}
