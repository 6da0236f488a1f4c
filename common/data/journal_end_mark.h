#pragma once
// The end of RESULT.EVC as older systems leave it: the end-of-file mark ^Z (character 26),
// perhaps followed by more of them or by empty lines, closes the journal, and nothing from
// the mark on is read. A ^Z that has journal lines after it is an ordinary character: the
// lines a counter appended behind an older system's mark still count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char kEndOfFileMark = '\x1A';

// The number of bytes before the mark; all of them when there is none.
std::size_t JournalLengthBeforeMark(std::string_view bytes);
// The same for the file, read from its end; -1 when it cannot be opened or read.
std::int64_t JournalFileLengthBeforeMark(const std::string& path);
