#pragma once
// The stop for a file that cannot be read or written in the middle of the run: a number
// in the journal, the price list, the old stock-sold ledger or the shop data that is no
// number, or a ledger that cannot be written. The inputs are read before any ledger is
// changed, so after a reading stop the user can mend the file and run again.

#include <string>

#include "common/data/text_file.h"

namespace office {

// Shows the headline, the message (it names the file and the line) and a last line on
// the state of the ledgers and sounds the alarm; the program ends with exit code 1, as
// the books were not brought up to date, and the screen stays on the terminal. The
// reason on stderr names the file, the shop folder and the message.
[[noreturn]] void OfficeStopScreen(const std::string& headline, const std::string& file,
                                   const std::string& message, const std::string& ledgers_note);
[[noreturn]] void OfficeDataErrorScreen(const DataFileError& error);

}  // namespace office
