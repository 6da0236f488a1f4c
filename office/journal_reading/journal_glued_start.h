#pragma once
// A start line glued onto a torn line. An older counter appended its start line behind a
// line that a power cut had left without its line end, so both stand on one line of the
// file. The office reads such a line as two: the torn record before the start line, which
// lacks its line end (IsWholeRecord decides whether it was cut short), and the start line.
// This program's own counter ends a torn line before its start line.

#include <cstddef>
#include <string_view>

// Where the glued start line begins: the first "* START" from `from` on, which is after
// the line's first character; npos when there is none. line: one line of the journal,
// without its line end.
std::size_t GluedStartAt(std::string_view line, std::size_t from = 1);
