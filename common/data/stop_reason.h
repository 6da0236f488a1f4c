#pragma once
// Why a program stopped, in the one line it leaves on stderr once the terminal is back:
// the file, the shop folder and what went wrong ("PRICELST.EVC in /srv/shop: No such file
// or directory"). Opening a shop file only sets its open flag, so the system's error of a
// failed open is kept here until a check screen stops on it.

#include <string>
#include <string_view>

// Called right after opening the file: a failed open keeps errno's text under the file's
// name, one that worked forgets it.
void NoteOpen(std::string_view file, bool opened);
// The text of the file's last failed open; "cannot be opened" when none was noted.
std::string OpenError(std::string_view file);

// The shop folder: the current directory, the programs' files lie in.
std::string ShopFolder();

// "<file> in <shop folder>: <what>". A what that starts with the file's name, as the
// readers' and the durable writes' errors do ("RESULT.EVC line 3: ...", "SPERSON.EVC:
// write failed: ..."), does not name it twice.
std::string StopReason(std::string_view file, std::string_view what);
// StopReason of the file's last failed open.
std::string OpenStopReason(std::string_view file);

// Ends the program with exit code 1 (a stop is a failure, not a day's end) and the reason.
[[noreturn]] void StopProgram(std::string reason);
